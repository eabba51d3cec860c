/*
 * Drives the macro layer of the script reader with small scripts and checks three things: the
 * operators left for the parser, the lines reported, and the variables stored. A script is written
 * to a file, pushed on the source stack and drained through GetOperator, which carries out
 * conditions, definitions, messages and loads on the way. The variables and error flags live in
 * the context that a test shares between its runs, so a later run sees what an earlier one
 * defined. The last tests bypass scripts and define variables directly or from command-line
 * parameters.
 */
#include "script/macro_language.h"

#include <gtest/gtest.h>

#include "base/program_stop.h"
#include "base/text_format.h"
#include "unit/script_fixture.h"

namespace glymix::testing {
namespace {

using R = OperatorResult;

// Run feeds a script through the reader; Reported and Messages then show what it printed. Both
// take their lines from NewConsole, which hands out only what is new since its last call, so one
// of them is called once after a run: a second call would find nothing.
class MacroTest : public ScriptTest {
 protected:
  // Reads the script to its end through GetOperator; returns what reached
  // the parser: the names of the operators handed on, ")" for the end of
  // a list, "(" appended to an operator that opens a sub-list.
  // Like a file reader, it looks its file up first, which sets the default
  // extension of LOAD.
  Lines Run(const std::string& script, const std::string& name = "MAIN.TBF") {
    // The file must exist before FindSourceFile looks for it, and its own extension is passed as
    // the default one.
    Write(name, script);
    reader().PushSource(reader().FindSourceFile(name, SplitFileName(name).extension));
    Lines handed;
    OperatorBuffer op;
    // A loaded file sits on the same stack as the file that loads it, so the loop goes on until
    // the main file is finished too.
    while (!reader().SourceStackEmpty()) {
      // IF, VARIABLE, MESSAGE, LOAD and their like are carried out inside this call and do not
      // come back as results. An empty list from Run therefore means that the macro layer consumed
      // the whole script. EndOfInput matches none of the branches below and leaves no entry.
      const R r = GetOperator(ctx().script, op);
      if (r == R::ListClosed) handed.push_back(")");
      else if (r == R::OperatorOpen) handed.push_back(op.name + "(");
      else if (r == R::OperatorClosed) handed.push_back(op.name);
    }
    return handed;
  }

  // The console lines of the run, without the file-change lines.
  Lines Reported() {
    // File-change lines are recognised by a leading "<" alone. Lines such as "*File  MAIN.TBF",
    // printed on the return from a LOAD, would stay in the result.
    Lines out;
    for (const std::string& line : NewConsole())
      if (line.empty() || line[0] != '<') out.push_back(line);
    return out;
  }

  // Only the "*** Message : " lines, without their prefix.
  Lines Messages() {
    // Warnings and errors are dropped here, so a test that redefines a variable in a loop can
    // still compare its messages exactly. The prefix is 14 characters long, which is where substr
    // starts.
    Lines out;
    for (const std::string& line : NewConsole())
      if (line.rfind("*** Message : ", 0) == 0) out.push_back(line.substr(14));
    return out;
  }

  // Looks a variable up by its exact name. A missing one fails the test but yields an empty
  // variable, so that the caller's next expectations can still run without a null pointer.
  const ScriptVariable& Variable(const std::string& name) {
    const ScriptVariable* v = ctx().script.variables.Find(name);
    EXPECT_NE(v, nullptr) << name;
    static const ScriptVariable none;
    return v ? *v : none;
  }
};

// One run of the CASE script: the value of N, whether a BREAK follows the messages, and the
// messages expected in order.
struct CaseRun {
  int n;
  bool breaks;
  Lines messages;
};

// A matching CASE switches output on until a BREAK, whatever the later CASE values are. With N =
// 10 and no BREAK, "twelve" and "other" appear although 12 does not match; with BREAK only "ten"
// does. N = 11 matches nothing and reaches ELSE either way.
TEST_F(MacroTest, IfCaseFallsThroughUntilBreak) {
  const CaseRun runs[] = {
      {10, false, {"ten", "twelve", "other"}},
      {10, true, {"ten"}},
      {11, false, {"other"}},
      {11, true, {"other"}},
      {12, true, {"twelve"}},
      {12, false, {"twelve", "other"}},
  };
  // The runs share one context, so N is redefined from the second run on. That gives a warning,
  // which Messages filters out and which leaves the error flag down.
  for (const CaseRun& c : runs) {
    const std::string brk = c.breaks ? " (BREAK)" : "";
    const std::string script = "(VARIABLE (INTEGER N D " + std::to_string(c.n) +
                               "))\n(IF-CASE V N) (CASE D 10) (MESSAGE ten)" + brk +
                               " (CASE D 12) (MESSAGE twelve)" + brk +
                               " (ELSE) (MESSAGE other) (ENDIF)";
    EXPECT_EQ(Run(script), Lines{}) << script;
    EXPECT_EQ(Messages(), c.messages) << script;
    EXPECT_FALSE(ctx().state.errorFlag);
  }
}

// BREAK skips to the next CASE, not to the ENDIF. The first CASE matches because strings compare
// without regard to case; after its BREAK, xyz fails and the second cmr matches again, giving "a"
// and "c".
TEST_F(MacroTest, CaseAfterBreakIsTestedAgain) {
  Run("(IFS-CASE cmr) (CASE CMR) (MESSAGE a) (BREAK) (CASE xyz) (MESSAGE b) (CASE cmr)"
      " (MESSAGE c) (ENDIF)");
  EXPECT_EQ(Messages(), (Lines{"a", "c"}));
}

// One condition, written without its parentheses, and whether its first branch is to be taken.
struct IfRun {
  const char* test;
  bool holds;
};

// Some rows fix less obvious rules. H FFFFFFFF compares as a negative number, below 0. A/ divides
// as reals, so 1 and 2 give 0.5. A string sorts before a longer one that begins with it. Variable
// names are case-sensitive (N is defined, n is not), while operator names are not (if-ndef works).
TEST_F(MacroTest, IfFamilyTests) {
  Write("VARS.TBF", "(VARIABLE (INTEGER N D 5) (STRING S abc))");
  const IfRun runs[] = {
      {"IF D 1", true},           {"IF-ONE D 0", false},       {"IF-TRUE V N", true},
      {"IF-NOT D 0", true},       {"IF-ZERO D 2", false},      {"IF-FALSE D 0", true},
      {"IF-EQ D 5 V N", true},    {"IF-NE D 5 V N", false},    {"IF-GT D -1 D 1", false},
      {"IF-GE D 1 D 1", true},    {"IF-LE D 2 D 1", false},    {"IF-LT D -1 D 1", true},
      {"IF-LT H FFFFFFFF D 0", true},
      {"IFR-EQ R 0.5 A/ D 1 D 2", true}, {"IFR-NE R 1 R 1", false}, {"IFR-GT R 1.5 R 1", true},
      {"IFR-GE R 1 R 1.5", false}, {"IFR-LE R 1 R 1", true},     {"IFR-LT R -1 R 1", true},
      {"IFS-EQ abc ABC", true},    {"IFS-LT AB ABC", true},      {"IFS-GT b abc", true},
      {"IFS-NE abc @V S", false},  {"IFS-GE abc abd", false},    {"IFS-LE abc abc", true},
      {"IF-DEF N", true},          {"IF-DEF n", false},          {"IF-NDEF X", true},
      {"if-ndef S", false},
  };
  // Loaded once, ahead of the loop: N and S stay defined for the runs that follow, and no
  // redefinition is reported. The extension .TBF comes from the main file's name.
  Run("(LOAD VARS)");
  for (const IfRun& c : runs) {
    Run(std::string("(") + c.test + ") (MESSAGE yes) (ELSE) (MESSAGE no) (ENDIF)");
    EXPECT_EQ(Messages(), Lines{c.holds ? "yes" : "no"}) << c.test;
  }
  EXPECT_FALSE(ctx().state.errorFlag);
}

// In a switched-off branch only the nesting of IF structures is followed. The inner IF-EQ has
// operands that could not be converted, yet it still counts as a level, so the ELSE, CASE and
// ENDIF after it belong to it and the outer branch stays off until its own ELSE.
TEST_F(MacroTest, OffBranchSkipsEverythingButItsOwnIfStructure) {
  const Lines handed =
      Run("(IF D 0) (MAPFONT D 0 (FONTNAME x)) (IF-EQ X 1 Y) (ELSE) (CASE D 1) (MESSAGE a)"
          " (ENDIF) (MESSAGE b) (VARIABLE (INTEGER N D 1))"
          " (ELSE) (KEPT) (ENDIF) (AFTER (SUB)) (IF D 1) (ELSE) (DROPPED) (ENDIF)");
  EXPECT_EQ(handed, (Lines{"KEPT", "AFTER(", "SUB", ")"}));
  EXPECT_EQ(Reported(), Lines{});  // the skipped operands are never converted
  // The VARIABLE stood in the skipped branch, so it defined nothing.
  EXPECT_EQ(ctx().script.variables.Find("N"), nullptr);
}

// Skipping runs to the ENDIF and takes the ")" of CHARACTER with it. LAST is thus read inside the
// CHARACTER list, and no ")" is handed on for it.
TEST_F(MacroTest, MissingEndIfInsideAListSwallowsItsParenthesis) {
  const Lines handed = Run("(CHARACTER C a (IF D 0) (MAP (SETCHAR C b)) ) (OTHER) (ENDIF) (LAST)");
  EXPECT_EQ(handed, (Lines{"CHARACTER(", "LAST"}));
}

// Fifty levels is the limit. A rejected IF switches nothing off, so "deep" is still printed.
TEST_F(MacroTest, FiftyNestedIfsAndTheFiftyFirst) {
  std::string script;
  for (int k = 0; k < 51; ++k) script += "(IF D 1)\n";
  script += "(MESSAGE deep)";
  for (int k = 0; k < 51; ++k) script += "(ENDIF)\n";
  script += "(MESSAGE out)";
  EXPECT_EQ(Run(script), Lines{});
  // The 51st opens no level, so its ENDIF closes the 50th and the last
  // ENDIF is the one too many.
  EXPECT_EQ(Reported(), (Lines{"*** Error : Too much IF statements", "*** Message : deep",
                               "*** Error : ENDIF outside IF-THEN structure is ignored",
                               "*** Message : out"}));
  EXPECT_TRUE(ctx().state.errorFlag);
}

// The reports follow the script in order. The first four operators stand outside any IF; a plain
// IF accepts neither BREAK nor CASE, and only one ELSE; in an IF-CASE the ELSE ends the part where
// CASE and BREAK are allowed. IF without a parameter gives its own error and then the one of
// converting an empty text.
TEST_F(MacroTest, MisplacedIfStructureOperators) {
  Run("(CASE D 1) (BREAK) (ELSE) (ENDIF) (IF D 1) (BREAK) (CASE D 1) (ELSE) (ELSE) (ENDIF)"
      " (IF-CASE D 1) (ELSE) (CASE D 1) (BREAK) (ENDIF) (IF)");
  EXPECT_EQ(Reported(), (Lines{"*** Error : CASE outside IF-CASE structure is ignored",
                               "*** Error : BREAK outside IF-CASE structure is ignored",
                               "*** Error : ELSE outside IF-THEN structure is ignored",
                               "*** Error : ENDIF outside IF-THEN structure is ignored",
                               "*** Error : BREAK outside IF-CASE structure is ignored",
                               "*** Error : CASE outside IF-CASE structure is ignored",
                               "*** Error : ELSE is specified already (ignored)",
                               "*** Error : CASE outside IF-CASE structure is ignored",
                               "*** Error : BREAK outside IF-CASE structure is ignored",
                               "*** Error : IF has no parameters",
                               "*** Error: Conversion to (long)integer from \"\" : ",
                               "           empty string"}));
  EXPECT_TRUE(ctx().state.errorFlag);
}

// The open IF belongs to the whole input, not to one file: the skipping begun in INNER goes on in
// the main file, over HIDDEN2, up to the ENDIF there.
TEST_F(MacroTest, IfInALoadFileMayCloseInTheFileThatLoadedIt) {
  Write("INNER.TBF", "(IF D 0) (HIDDEN)");
  EXPECT_EQ(Run("(LOAD INNER) (HIDDEN2) (ENDIF) (SHOWN)"), Lines{"SHOWN"});
  // A new main file starts with no IF open.
  EXPECT_EQ(Run("(IF D 0) (X)", "A.TBF"), Lines{});
  EXPECT_EQ(Run("(Y)", "B.TBF"), Lines{"Y"});
}

// The inserted ")" ends the structure operator before its sub-list, so (A) and (C) are handed on
// as operators of their own and the original ")" is left over as the end of a list. (B) is missing
// with its ")" because the ELSE branch of a true IF is off.
TEST_F(MacroTest, StructureOperatorsWithSubListsAreReportedAndCarriedOut) {
  EXPECT_EQ(Run("(IF D 1 (A)) (ELSE (B)) (ENDIF (C))"), (Lines{"A", ")", "C", ")"}));
  EXPECT_EQ(Reported(), (Lines{"*** Error : 'IF' cannot include sub-operators",
                               "            Missing \")\" is inserted",
                               "*** Error : 'ELSE' cannot include sub-operators",
                               "            Missing \")\" is inserted",
                               "*** Error : 'ENDIF' cannot include sub-operators",
                               "            Missing \")\" is inserted"}));
}

// Covers each type of value, then redefinition in a second file, with the variables of the first
// still in place.
TEST_F(MacroTest, VariableDefinitionsAndRedefinitions) {
  Run("(VARIABLE (INTEGER N D 10) (REAL X R 1.5) (STRING S cmr10) (CHAR C C a) (BYTE B D 7))"
      "(VAR (CHARACTER C2 H 41) (STRING E @+ @@ D 1 x))");
  EXPECT_EQ(Reported(), Lines{});
  EXPECT_EQ(Variable("N").type, VariableType::Integer);
  EXPECT_EQ(Variable("N").intValue, 10);
  EXPECT_EQ(Variable("X").realValue, 1.5L);
  EXPECT_EQ(Variable("S").stringValue, "cmr10");
  EXPECT_EQ(Variable("C").byteValue, 'a');
  EXPECT_EQ(Variable("B").byteValue, 7);
  EXPECT_EQ(Variable("C2").byteValue, 0x41);
  // "@@ D 1" gives one space and "@+" joins it to x.
  EXPECT_EQ(Variable("E").stringValue, " x");
  // Seven variables exist here, so index 0 is the last one defined and index 6 the first.
  EXPECT_EQ(ctx().script.variables.NewestFirst(0).name, "E");
  EXPECT_EQ(ctx().script.variables.NewestFirst(6).name, "N");

  // N is reported as redefined even though its value is the same. S changes its type and loses its
  // old string. NEW is not yet known while its own value is converted, so the conversion fails,
  // but the variable is still made, with 0.
  Run("(VARIABLE (INTEGER N D 10)) (VARIABLE (REAL S R 2.5)) (VARIABLE (INTEGER NEW V NEW))",
      "B.TBF");
  EXPECT_EQ(Reported(), (Lines{"*** Warning : VARIABLE INTEGER/N is redefined",
                               "*** Warning : VARIABLE REAL/S is redefined",
                               "*** Error: Conversion to (long)integer from \"V NEW\" : ",
                               "           Unknown variable name (NEW)"}));
  EXPECT_EQ(Variable("N").intValue, 10);
  EXPECT_EQ(Variable("S").type, VariableType::Real);
  EXPECT_EQ(Variable("S").realValue, 2.5L);
  EXPECT_EQ(Variable("S").stringValue, "");
  EXPECT_EQ(Variable("NEW").intValue, 0);
  // Seven from the first run and NEW; N and S kept their places.
  EXPECT_EQ(ctx().script.variables.size(), 8u);  // redefinitions add nothing
}

TEST_F(MacroTest, VariableListProblems) {
  Run("(VARIABLE text (INTEGER) (INTEGER N) (FLOAT F R 1) (STRING T (X (Y)) a) (LONG z))"
      " (AFTER)");
  // The entry STRING opens a sub-list, and so does X inside it; after the
  // ")" of X, "a" starts an operator "A" whose ")" closes it, so the ")"
  // after (LONG z) ends the STRING list, and (AFTER) is read as an entry.
  EXPECT_EQ(Reported(), (Lines{"*** Warning : VARIABLES with the string parameter.",
                               "              Parameter is ignored.",
                               "*** Warning : VARIABLE/INTEGER is without name/value",
                               "*** Warning : VARIABLE INTEGER/N is without value",
                               "*** Error: Conversion to (long)integer from \"\" : ",
                               "           empty string",
                               "*** Warning : VARIABLE FLOAT/F : illegal type",
                               "*** Error : VARIABLES cannot have sub-lists.",
                               "            Parameter STRING is ignored.",
                               "*** Error : VARIABLES cannot have sub-lists.",
                               "            Parameter X is ignored.",
                               "*** Error: Operator is started not from \"(\"",
                               "           Symbol \"(\" is inserted before \"a\" [pos=70] : ",
                               "           (VARIABLE text (INTEGER) (INTEGER N) (FLOAT F R 1) "
                               "(STRING T (X (Y)) a) (LONG z)) (AFTER)",
                               "*** Warning : VARIABLE/AFTER is without name/value",
                               "*** Error : VARIABLE opened at line 1 is not closed",
                               "            Unfinished operator (end-of-file)"}));
  // T is the entry that opened the ignored list, and z was read inside that list, so neither is
  // stored.
  EXPECT_EQ(ctx().script.variables.Find("T"), nullptr);
  EXPECT_EQ(ctx().script.variables.Find("z"), nullptr);
  // An illegal type still makes an entry, but one of type None; a missing value, as for N, makes
  // an ordinary one with 0.
  EXPECT_EQ(Variable("F").type, VariableType::None);
  EXPECT_EQ(Variable("N").intValue, 0);
  EXPECT_EQ(IntegerValue(ctx().script, "V F"), 0);  // type 0 is invisible to V
}

// This is how a script sets a default: the second file finds SIZE defined, skips its entry, and so
// neither changes the 10 nor causes a warning.
TEST_F(MacroTest, VariableEntriesMayStandInIfSections) {
  Run("(VARIABLE (IF-NDEF SIZE) (INTEGER SIZE D 10) (ENDIF) (INTEGER K D 1))");
  EXPECT_EQ(Variable("SIZE").intValue, 10);
  Run("(VARIABLE (IF-NDEF SIZE) (INTEGER SIZE D 12) (ENDIF))", "B.TBF");
  EXPECT_EQ(Variable("SIZE").intValue, 10);
  EXPECT_EQ(Reported(), Lines{});
}

// Names are cut to 16 characters. The two names differ only in the 17th, so the second definition
// lands on the first and sets it to 2.
TEST_F(MacroTest, LongAndEmptyVariableNames) {
  Run("(VARIABLE (INTEGER ABCDEFGHIJKLMNOPQ D 1) (INTEGER ABCDEFGHIJKLMNOPR D 2))");
  EXPECT_EQ(Reported(), (Lines{"*** Warning : Name ABCDEFGHIJKLMNOPQ is too long.",
                               "              It is transformed to ABCDEFGHIJKLMNOP",
                               "*** Warning : Name ABCDEFGHIJKLMNOPR is too long.",
                               "              It is transformed to ABCDEFGHIJKLMNOP",
                               "*** Warning : VARIABLE INTEGER/ABCDEFGHIJKLMNOP is redefined"}));
  EXPECT_EQ(Variable("ABCDEFGHIJKLMNOP").intValue, 2);
  // A name is cut the same way when it is looked up, so the longer one finds the same variable.
  EXPECT_EQ(IntegerValue(ctx().script, "V ABCDEFGHIJKLMNOPZZZ"), 2);
  // Discards what the lookup printed, leaving only the report of CheckVariableName for the
  // comparison below. That function corrects the name in place.
  NewConsole();
  std::string empty;
  CheckVariableName(ctx().script, empty);
  EXPECT_EQ(empty, "NoName");
  EXPECT_EQ(Reported(), (Lines{"*** Warning : Empty variable name.",
                               "              It is transformed to NoName"}));
  EXPECT_FALSE(ctx().state.errorFlag);
}

// ASSIGN converts by the type the variable already has. N goes 1, then 1 + 1 = 2, then 2 * 10 =
// 20, and the final ASSIGN without a value sets it to 0.
TEST_F(MacroTest, Assign) {
  Run("(VARIABLE (INTEGER N D 1) (STRING S a) (BYTE B D 255))"
      " (ASSIGN N A+ V N D 1) (ASSIGN N A* V N D 10) (ASSIGN S @+ @V S b) (ASSIGN B D 256)"
      " (ASSIGN X D 5) (ASSIGN) (ASSIGN N)");
  EXPECT_EQ(Variable("N").type, VariableType::Integer);
  EXPECT_EQ(Variable("S").stringValue, "ab");
  // The number 256 does not fit a byte, and the digits read before the one that overflows remain:
  // 25, not the old 255.
  EXPECT_EQ(Variable("B").byteValue, 25);
  EXPECT_EQ(Reported(), (Lines{"*** Error: Conversion to byte from \"D 256\" : ",
                               "           Too big byte number (D 256)",
                               "*** Error : VARIABLE X is not defined",
                               "*** Warning : ASSIGN is without name/value",
                               "*** Warning : VARIABLE N is without value",
                               "*** Error: Conversion to (long)integer from \"\" : ",
                               "           empty string"}));
  EXPECT_EQ(Variable("N").intValue, 0);  // the last ASSIGN converted an empty text
}

// 200 spaces are asked for and 127 are stored.
TEST_F(MacroTest, StringVariablesKeep127Characters) {
  Run("(VARIABLE (STRING S @@ D 200))");
  EXPECT_EQ(Variable("S").stringValue, std::string(127, ' '));
}

// A COMMENT holds any text with balanced parentheses, as in TeX's
// property lists: wherever it stands, all of it is passed over.
TEST_F(MacroTest, ACommentHoldsAnyTextWithBalancedParentheses) {
  // What each script leaves for the parser. A COMMENT must leave neither a name nor a stray ")",
  // even inside the list of A. In a switched-off branch its parentheses must balance as well, or
  // the ENDIF would not be found at its level.
  const struct {
    const char* what;
    const char* script;
    Lines handed;
  } cases[] = {
      {"text around a list", "(COMMENT text (a) more text) (KEPT)", {"KEPT"}},
      {"nested lists and words", "(COMMENT any text (even (nested) lists)) (KEPT)", {"KEPT"}},
      {"over several lines", "(COMMENT one (two\nthree) four\n) (KEPT)", {"KEPT"}},
      {"inside an operator handed on", "(A (COMMENT x (y) z) (B))", {"A(", "B", ")"}},
      {"in a switched-off branch", "(IF D 0) (COMMENT (a) b) (GONE) (ENDIF) (KEPT)", {"KEPT"}},
      {"a closed COMMENT", "(COMMENT DESIGNSIZE IS IN POINTS) (KEPT)", {"KEPT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Run(c.script), c.handed);
    EXPECT_EQ(Reported(), Lines{});
    EXPECT_FALSE(ctx().state.errorFlag);
  }
}

TEST_F(MacroTest, ACommentThatNeverClosesIsUnfinished) {
  EXPECT_EQ(Run("(KEPT) (COMMENT a (b) c\n"), Lines{"KEPT"});
  EXPECT_EQ(Reported(), (Lines{"*** Error : COMMENT opened at line 1 is not closed",
                               "            Unfinished operator (end-of-file)"}));
  EXPECT_TRUE(ctx().state.errorFlag);
}

// Text in a MESSAGE is evaluated (@D D 10 becomes 10), and a sub-list is written back as text with
// its operator name in capitals.
TEST_F(MacroTest, CommentAndMessage) {
  Write("X.TBF", "");
  const Lines handed =
      Run("(COMMENT any text (with a sub-list (nested))) (comment (IF D 0))"
          " (MESSAGE Size is @D D 10 points) (TYPEOUT a (b c)) (KEPT)");
  EXPECT_EQ(handed, Lines{"KEPT"});
  EXPECT_EQ(Reported(), (Lines{"*** Message : Size is 10 points", "*** Message : a  (B c )"}));
  // The IF inside the COMMENT was passed over as text and opened no level.
  EXPECT_EQ(ctx().script.ifState.ifLevel, 0);
  EXPECT_FALSE(ctx().state.errorFlag);
}

// With inScript set, the log gets the file, the line and the record after the message itself. Run
// does not set the flag, so the test does.
TEST_F(MacroTest, MessageInAScriptAddsThePositionReportToTheLog) {
  EnableLog();
  ctx().state.inScript = true;
  Run("(MESSAGE hello)");
  const Lines log = LogLines();
  EXPECT_EQ(log, (Lines{"<read file MAIN.TBF>", "*** Message : hello",
                        "    Error/Warning/Message before or in the record : ",
                        "    File : MAIN.TBF  Line : 1", "    \"(MESSAGE hello)\"",
                        "<endfile MAIN.TBF>"}));
}

// ENDLOAD ends just the file it stands in, and the loader reads on after its LOAD: A hands on INA,
// B hands on INB, and the second load repeats both. The operand of loadfile is a string expression
// that gives A.TBF.
TEST_F(MacroTest, LoadEndLoadAndEndInput) {
  Write("A.TBF", "(INA) (LOAD B) (ENDLOAD) (NOTREAD)");
  Write("B.TBF", "(INB) (ENDLOAD) (NOTREAD)");
  Write("C.PL", "(INC)");
  EXPECT_EQ(Run("(LOAD A) (loadfile @+ @U a .TBF) (MAIN)"), (Lines{"INA", "INB", "INA", "INB", "MAIN"}));
  EXPECT_EQ(Console(), (Lines{"<read file MAIN.TBF>", "<include file A.TBF>",
                              "<*include file B.TBF>", "*Include File  A.TBF", "*File  MAIN.TBF",
                              "<include file A.TBF>", "<*include file B.TBF>",
                              "*Include File  A.TBF", "*File  MAIN.TBF", "<endfile MAIN.TBF>"}));
  NewConsole();

  // The default extension is the one of the file reader that runs.
  EXPECT_EQ(Run("(LOAD C) (ENDLOAD) (NOTREAD)", "D.PL"), Lines{"INC"});

  // ENDINPUT, unlike ENDLOAD, also ends the files that loaded this one: the rest of F.TBF is not
  // read.
  Write("E.TBF", "(INE) (ENDINPUT) (NOTREAD)");
  EXPECT_EQ(Run("(LOAD E.TBF) (NOTREAD)", "F.TBF"), Lines{"INE"});
  EXPECT_TRUE(reader().SourceStackEmpty());
  EXPECT_FALSE(ctx().state.errorFlag);
}

// The error is marked severe, yet reading goes on after the LOAD and NEXT is still handed on.
TEST_F(MacroTest, LoadOfAMissingFileIsSevere) {
  EXPECT_EQ(Run("(LOAD NONE) (NEXT)"), Lines{"NEXT"});
  EXPECT_EQ(Reported(), Lines{"*** Unable to open LOAD file : NONE"});
  EXPECT_TRUE(ctx().state.errorFlag);
  EXPECT_TRUE(ctx().state.severeError);
}

// HALTPGM ends the program by an exception with exit status 0. By the time it is caught, the
// source stack is empty and the log is closed, although both files still had text to read.
TEST_F(MacroTest, HaltStopsTheProgram) {
  Write("INNER.TBF", "(HALTPGM) (NOTREAD)");
  EnableLog();
  Push("MAIN.TBF", "(LOAD INNER.TBF) (NOTREAD)");
  OperatorBuffer op;
  // GetOperator is called directly, and a normal return counts as a failure.
  try {
    GetOperator(ctx().script, op);
    FAIL() << "HALTPGM did not stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exitStatus, 0);
  }
  EXPECT_TRUE(reader().SourceStackEmpty());
  EXPECT_FALSE(ctx().state.logOpen);
  EXPECT_EQ(LogLines(), (Lines{"<read file MAIN.TBF>", "<include file INNER.TBF>",
                               "Program is terminated by User"}));
}

// The unclosed ENDIF is still carried out, hence its error, but exactly once. The result is
// EndOfInput with the name left in the buffer; Run would drop that result, so the calls are made
// here.
TEST_F(MacroTest, PartialOperatorAtEndOfInputPassesTheDispatchOnce) {
  Push("MAIN.TBF", "(KEPT) (ENDIF");
  OperatorBuffer op;
  EXPECT_EQ(GetOperator(ctx().script, op), R::OperatorClosed);
  EXPECT_EQ(GetOperator(ctx().script, op), R::EndOfInput);
  EXPECT_EQ(op.name, "ENDIF");
  EXPECT_EQ(Reported(), (Lines{"*** Error: Unexpected end-of-file (MAIN.TBF)",
                               "*** Error : ENDIF outside IF-THEN structure is ignored"}));
}

// A definition has to find out whether its name exists already. Scanning a list for that would
// take about 5,000,000,000 comparisons for 100,000 names, so lookup by name must not depend on the
// number of variables.
TEST_F(MacroTest, ManyVariablesStayFast) {
  for (int k = 0; k < 100000; ++k)
    DefineVariable(ctx().script, "V" + std::to_string(k), "INTEGER", "D " + std::to_string(k), "P");
  EXPECT_EQ(ctx().script.variables.size(), 100000u);
  EXPECT_EQ(IntegerValue(ctx().script, "V V12345"), 12345);
  EXPECT_EQ(ctx().script.variables.NewestFirst(0).name, "V99999");
  EXPECT_EQ(Reported(), Lines{});
}

// One command-line parameter, with the type and value it must give N.
struct CommandLineCase {
  const char* parameter;
  VariableType type;
  const char* value;  // the value, written as a string
};

// Writes a value with a letter for its type in front, so that byte 10 ("b10") and integer 10
// ("i10") differ. std::to_string writes a double with six decimals, hence "r1.500000".
std::string ValueText(const ScriptVariable& v) {
  switch (v.type) {
    case VariableType::Byte: return "b" + std::to_string(v.byteValue);
    case VariableType::Integer: return "i" + std::to_string(v.intValue);
    case VariableType::Real: return "r" + std::to_string(static_cast<double>(v.realValue));
    case VariableType::String: return "s" + v.stringValue;
    default: return "none";
  }
}

// The text after "/" selects the type, and its case can matter: D gives an integer, d a byte. With
// @ the value is a character code, so 65, or 41 in hexadecimal, gives "A". Without an index, or
// with an empty one, the value is a string. The name ends at the first "=", so a later one belongs
// to the value.
TEST_F(MacroTest, CommandLineDefinitions) {
  const CommandLineCase cases[] = {
      {"N=10/D", VariableType::Integer, "i10"},
      {"N=-5/D", VariableType::Integer, "i-5"},
      {"N=41/H", VariableType::Integer, "i65"},
      {"N=10/d", VariableType::Byte, "b10"},
      {"N=a/c", VariableType::Byte, "b97"},
      {"N=1.5/R", VariableType::Real, "r1.500000"},
      {"N=1.5/r", VariableType::Real, "r1.500000"},
      {"N=65/@", VariableType::String, "sA"},
      {"N=41/@h", VariableType::String, "sA"},
      {"N=10", VariableType::String, "s10"},
      {"N=abc/", VariableType::String, "sabc"},
      {"N=", VariableType::String, "s"},
      {"N=a=b", VariableType::String, "sa=b"},
  };
  for (const CommandLineCase& c : cases) {
    // A new context for each case keeps N undefined beforehand; otherwise the redefinition warning
    // would break the check for an empty console.
    TestContext t;
    DefineCommandLineVariable(t.ctx.script, c.parameter);
    const ScriptVariable* v = t.ctx.script.variables.Find("N");
    ASSERT_NE(v, nullptr) << c.parameter;
    EXPECT_EQ(v->type, c.type) << c.parameter;
    EXPECT_EQ(ValueText(*v), c.value) << c.parameter;
    EXPECT_EQ(t.ConsoleLines(), Lines{}) << c.parameter;
  }
}

// An empty name defines nothing. An unknown index is reported and dropped, leaving "5" as a
// string. The last error quotes "D 1x", which shows that the index is put before the value and
// converted like an operand in a script.
TEST_F(MacroTest, CommandLineDefinitionProblems) {
  DefineCommandLineVariable(ctx().script, "=5");
  EXPECT_TRUE(ctx().script.variables.empty());
  DefineCommandLineVariable(ctx().script, "N=5/x");
  EXPECT_EQ(ValueText(Variable("N")), "s5");
  DefineCommandLineVariable(ctx().script, "N=7/D");
  EXPECT_EQ(ValueText(Variable("N")), "i7");
  DefineCommandLineVariable(ctx().script, "M=1x/D");
  EXPECT_EQ(Reported(), (Lines{"*** No variable name in / :=5",
                               "*** Error : Index /x  for N= ... has no meaning.",
                               "            String variable is assumed for N",
                               "*** Warning : VARIABLE N is redefined",
                               "*** Error: Conversion to (long)integer from \"D 1x\" : ",
                               "           Not decimal digit (1x)"}));
  // A MAP TABLE entry then redefines it with the warning.
  Run("(VARIABLE (INTEGER N D 10))");
  EXPECT_EQ(Reported(), Lines{"*** Warning : VARIABLE INTEGER/N is redefined"});
}

}  // namespace
}  // namespace glymix::testing
