// Common mistakes in a MAP TABLE, each as a whole run: standard error has
// the GNU-form line ("T.TBF:LINE: error: ...") that names the line of the
// mistake and its cause, once; no character is taken from code 0 because
// a value did not convert; a clean run writes nothing there.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "driver/run_sequence.h"
#include "support/test_files.h"
#include "unit/test_context.h"

namespace glymix {
namespace {

using testing::ReadFileBytes;
using testing::SplitLines;
using testing::TempDir;
using Lines = std::vector<std::string>;

// Font 0: the letters and digits; font 1: the letters only.
std::string FontText(const std::string& chars) {
  // The result is one DESIGNSIZE line and then one CHARACTER line for each character of `chars`,
  // so "ab" gives three lines. The character goes in as written after "C ", so `chars` should hold
  // plain visible characters; a parenthesis there would upset the nesting of the property list.
  std::string pl = "(DESIGNSIZE R 10.0)\n";
  for (char c : chars) pl += std::string("(CHARACTER C ") + c + " (CHARWD R 0.5) (CHARHT R 0.7))\n";
  return pl;
}
// Both fonts hold these 26 codes, and font 0 the ten digits besides. The test with two FULL fonts
// counts on that overlap: its 26 warnings and its range C a to C z change if this string does.
const std::string kLetters = "abcdefghijklmnopqrstuvwxyz";
const std::string kFonts = "(MAPFONT D 0 (FONTNAME F0))\n(MAPFONT D 1 (FONTNAME F1))\n";

// What one whole run leaves behind: its return value, the two streams it was given and two of the
// files it writes, as plain text, so that a test can search them after the run is over.
struct RunResult {
  // The starting -1 is none of the values the tests compare with: they look for 0 after a clean
  // run and 1 after a run with an error.
  int status = -1;
  std::string console;
  std::string errors;
  std::string vpl;
  std::string log;
};

// The caller owns the directory, so it can add files of its own first (F2.PL in the property list
// tests) and can run again in the same place. The run gets bare names such as "T" while its files
// are read back through `dir.path()`, so the working directory has to be that directory during the
// call.
RunResult RunTable(const TempDir& dir, const std::string& tbf,
                   std::vector<std::string> args = {"T"}) {
  // The three inputs are written anew at each call. A second call in one directory therefore
  // replaces the table, but outputs of the earlier run stay until the new run overwrites them; the
  // tests that reuse a directory look at `status`, `console` and `errors` of the later run, not at
  // its files.
  dir.Write("T.TBF", tbf);
  dir.Write("F0.PL", FontText(kLetters + "0123456789"));
  dir.Write("F1.PL", FontText(kLetters));
  std::ostringstream console, errors;
  RunResult run;
  run.status = RunGlymix(args, console, HostEnvironment{}, errors);
  run.console = console.str();
  run.errors = errors.str();
  // The tables given to this function have no OUTPUT, and their VPL is read under the name
  // NONAME.VPL. A table that names its output would need another path here.
  run.vpl = ReadFileBytes(dir.path() / "NONAME.VPL");
  run.log = ReadFileBytes(dir.path() / "T.LOG");
  return run;
}

// Lines are compared whole, and each comparison adds 0 or 1. Expecting exactly 1 thus catches a
// message that is absent (0) as well as one that is repeated (2).
int Count(const Lines& lines, const std::string& line) {
  int n = 0;
  for (const std::string& l : lines) n += l == line;
  return n;
}

// One row of the table below. The last two fields have defaults, so most rows stop after
// `expected`; a row that sets `notInVpl` has to write {} for `notThere` to reach it.
struct Mistake {
  const char* what;
  std::string tbf;
  Lines expected;       // lines standard error has, once each
  Lines notThere = {};  // starts of lines it must not have
  // Left empty, it switches the check off. "(CHECKSUM" in a row means that the property is to be
  // absent altogether, not written with some replacement value.
  std::string notInVpl = "";  // what the VPL must not have (a value left out)
};

// Each row is run in a fresh directory and its messages are looked up one by one, without regard
// to order or to other lines. The test after this one compares the whole list instead, so a stray
// message that no `notThere` bars passes here.
TEST(MistakeMessages, EachNamesItsLineAndCauseOnStandardError) {
  // The ending shared by the messages about character codes. Messages about font numbers and
  // integers list the same forms without "N name", so they are spelled out in their rows.
  const std::string notation = "a code is written C x, D n, O n, H n, B n, N name";
  const Mistake cases[] = {
      {"a code of a wrong notation's digits",
       kFonts + "(CHARACTER O 80 (SELECTFONT D 0) (SETCHAR C a))\n",
       {"T.TBF:3: error: Conversion to byte from \"O 80\" : Not octal digit (80)",
        "T.TBF:3: error: CHARACTER O 80 is left out: " + notation}},
      {"a glyph name where a code is wanted",
       kFonts + "(CHARACTER C 0 (SELECTFONT D 1) (SETCHAR C zerooldstyle))\n",
       {"T.TBF:3: error: Conversion to byte from \"C zerooldstyle\" : No char (zerooldstyle)",
        "T.TBF:3: error: CHARACTER/SETCHAR C zerooldstyle is left out: " + notation}},
      {"a font number that does not convert",
       kFonts + "(CHARACTER C a (SELECTFONT one) (SETCHAR C a))\n",
       {"T.TBF:3: error: CHARACTER/SELECTFONT one is left out: a font number is written C x, "
        "D n, O n, H n, B n"}},
      {"a missing \")\"",
       kFonts + "(CHARACTER C a (SELECTFONT D 0) (SETCHAR C a)\n"
                "(CHARACTER C b (SELECTFONT D 0) (SETCHAR C b))\n"
                "(CHARACTER C c (SELECTFONT D 0) (SETCHAR C c))\n",
       {"T.TBF:3: error: CHARACTER opened at line 3 is not closed"},
       {"T.TBF:4:", "T.TBF:5:"}},
      {"a missing \")\" at the end",
       kFonts + "(LIGTABLE (LABEL C a) (KRN C b R 0.1) (STOP)\n",
       {"T.TBF:3: error: LIGTABLE opened at line 3 is not closed; Unfinished operator "
        "(end-of-file)"}},
      {"a misspelled font",
       "(MAPFONT D 0 (FONTNAME F0))\n(MAPFONT D 1 (FONTNAME cmmr10))\n"
       "(CHARACTER C a (SELECTFONT D 1) (SETCHAR C a))\n"
       "(CHARACTER C b (SELECTFONT D 1) (SETCHAR C b))\n",
       {"T.TBF:2: error: Unable to open file : cmmr10; Looked for cmmr10.pl in the current "
        "directory and by TeX's file search for cmmr10.pl and cmmr10.tfm "
        "(kpsewhich -show-path=tfm)"},
       {"T.TBF:3:", "T.TBF:4:"}},
      {"a misspelled header font, looked for twice, reported once",
       "(MAPFONT D 0 (FONTNAME cmrr10))\n(CHARACTER C a (SELECTFONT D 0) (SETCHAR C a))\n",
       {"T.TBF:1: error: Unable to open file : cmrr10; Looked for cmrr10.pl in the current "
        "directory and by TeX's file search for cmrr10.pl and cmrr10.tfm "
        "(kpsewhich -show-path=tfm)"},
       {"T.TBF:2:"}},
      {"a character its font lacks",
       kFonts + "(CHARACTER C a (SELECTFONT D 1) (SETCHAR O 271))\n",
       {"T.TBF:3: error: Character C a is mapped to character O 271 in font D 1 (F1) which "
        "does not contain this character. Character C a is discarded."}},
      {"a LIGTABLE record naming an absent code",
       kFonts + "(CHARACTER C a (SELECTFONT D 0) (SETCHAR C a))\n"
                "(LIGTABLE (LABEL C a)\n   (KRN C q R 0.1)\n   (STOP))\n",
       {"T.TBF:5: error: LIGTABLE [input] contains the record KRN with the absent character C q; "
        "LIGTABLE record 2 is ignored."}},
      {"a LIGTABLE kern that does not convert",
       kFonts + "(CHARACTER C a (SELECTFONT D 0) (SETCHAR C a))\n"
                "(LIGTABLE (LABEL C a) (KRN C a R 0.1x) (STOP))\n",
       {"T.TBF:4: error: Conversion to real from \"R 0.1x\" : Not decimal digit (0.1x)",
        "T.TBF:4: error: LIGTABLE/KRN C a R 0.1x is left out: a real is written R x"}},
      {"a HEADER value out of range",
       kFonts + "(CHARACTER C a (SELECTFONT D 0) (SETCHAR C a))\n"
                "(HEADER (DESIGNSIZE R 5000))\n",
       {"T.TBF:4: warning: DESIGNSIZE >= 2048.0 :  5.00000000000000E+0003; DESIGNSIZE is set "
        "to 2047.99"}},
      {"a HEADER value that does not convert",
       kFonts + "(CHARACTER C a (SELECTFONT D 0) (SETCHAR C a))\n(HEADER (FACE D 300))\n",
       {"T.TBF:4: error: Conversion to byte from \"D 300\" : Too big byte number (D 300)",
        "T.TBF:4: error: HEADER/FACE D 300 is left out: a face is written F MRR (to F LIE) or "
        "D n"}},
      {"a font that is not defined",
       kFonts + "(CHARACTER C a (SELECTFONT D 5) (SETCHAR C a))\n",
       {"T.TBF:3: error: CHARACTER/FONT D 5is not defined !"}},
      {"a VARCHAR naming a code not in the virtual font",
       kFonts + "(CHARACTER C b (SELECTFONT D 0) (SETCHAR C b)\n   (VARCHAR (TOP C a)))\n",
       {"T.TBF:3: error: In character C b the referenced [TOP] character C a is not defined. "
        "Attribute VARCHAR is ignored."}},
      {"what vptovf would say about a character",
       kFonts + "(CHARACTER C a (SELECTFONT D 0) (SETCHAR C a))\n"
                "(CHARACTER C b (SELECTFONT D 0) (SETCHAR C b)\n   (VARCHAR (TOP C a)))\n",
       {"T.TBF:4: error: vptovf would say of this VPL: REP piece of character '142 had no "
        "CHARACTER spec."}},
      {"a MAPFONT number out of range",
       "(MAPFONT D 60 (FONTNAME F0))\n",
       {"T.TBF:1: error: MAPFONT index = 60 is illegal."}},
      {"a misspelled operator",
       kFonts + "(CHARACTRE C a (SELECTFONT D 0) (SETCHAR C a))\n",
       {"T.TBF:3: error: Unknown operator is ignored :CHARACTRE"}},
      {"a misspelled sub-operator",
       kFonts + "(CHARACTER C a (SELECTFONT D 0) (SETCAHR C a))\n",
       {"T.TBF:3: error: Unknown CHARACTER sub-operator is ignored :SETCAHR"}},
      {"a HEADER checksum that does not convert",
       kFonts + "(CHARACTER C a (SELECTFONT D 0) (SETCHAR C a))\n(HEADER (CHECKSUM O 9))\n",
       {"T.TBF:4: error: Conversion to (long)integer from \"O 9\" : Not octal digit (9)",
        "T.TBF:4: error: HEADER/CHECKSUM O 9 is left out: an integer is written C x, D n, O n, "
        "H n, B n"},
       {}, "(CHECKSUM"},
      {"a MAPFONT checksum that does not convert",
       "(MAPFONT D 0 (FONTNAME F0) (CHECKSUM H XY))\n"
       "(CHARACTER C a (SELECTFONT D 0) (SETCHAR C a))\n",
       {"T.TBF:1: error: MAPFONT/CHECKSUM H XY is left out: an integer is written C x, D n, O n, "
        "H n, B n"}},
      {"a TRACE level that does not convert",
       kFonts + "(OPTIONS (TRACE three))\n(CHARACTER C a (SELECTFONT D 0) (SETCHAR C a))\n",
       {"T.TBF:3: error: OPTIONS/TRACE three is left out: a number is written C x, D n, O n, "
        "H n, B n"}},
      {"a font's TRACE level that does not convert",
       "(MAPFONT D 0 (FONTNAME F0) (TRACE D 1x))\n(CHARACTER C a (SELECTFONT D 0) (SETCHAR C a))\n",
       {"T.TBF:1: error: MAPFONT/TRACE D 1x is left out: a number is written C x, D n, O n, "
        "H n, B n"}},
      {"an AUTOTFM font that does not convert",
       kFonts + "(OPTIONS (AUTOTFMCHAR one))\n(CHARACTER C a (SELECTFONT D 0) (SETCHAR C a))\n",
       {"T.TBF:3: error: OPTIONS/AUTOTFMCHAR one is left out: a font number is written C x, "
        "D n, O n, H n, B n"}},
      {"a font's AUTOTFM font that does not convert",
       "(MAPFONT D 0 (FONTNAME F0) (AUTOTFMMAPCHAR one))\n"
       "(CHARACTER C a (SELECTFONT D 0) (SETCHAR C a))\n",
       {"T.TBF:1: error: MAPFONT/AUTOTFMMAPCHAR one is left out: a font number is written C x, "
        "D n, O n, H n, B n"}},
      {"a LIGTABLE SKIP count that does not convert",
       kFonts + "(CHARACTER C a (SELECTFONT D 0) (SETCHAR C a))\n"
                "(LIGTABLE (LABEL C a) (SKIP D 1x) (KRN C a R 0.1) (STOP))\n",
       {"T.TBF:4: error: LIGTABLE/SKIP D 1x is left out: a number is written C x, D n, O n, "
        "H n, B n"},
       {}, "(SKIP"},
      {"a FONTDIMEN PARAMETER index that does not convert",
       kFonts + "(CHARACTER C a (SELECTFONT D 0) (SETCHAR C a))\n"
                "(HEADER (FONTDIMEN (PARAMETER D x R 0.5)))\n",
       {"T.TBF:4: error: FONTDIMEN/PARAMETER D x R 0.5 is left out: an integer is written C x, "
        "D n, O n, H n, B n"},
       {"T.TBF:4: warning:"}},
  };
  for (const Mistake& c : cases) {
    SCOPED_TRACE(c.what);
    // A new directory for each row keeps the VPL and LOG of one row from being read as those of
    // the next.
    TempDir dir;
    const RunResult run = RunTable(dir, c.tbf);
    const Lines errors = SplitLines(run.errors);
    // On a failure the whole of standard error is printed, since the wanted line is often there
    // with a small difference in its wording or line number.
    for (const std::string& line : c.expected)
      EXPECT_EQ(Count(errors, line), 1) << line << "\nstandard error:\n" << run.errors;
    // `rfind(start, 0)` can match at position 0 and nowhere else, so it tests for a beginning: 0
    // means that the line starts with the text, and the same text further along in a line does no
    // harm.
    for (const std::string& start : c.notThere)
      for (const std::string& line : errors) EXPECT_NE(line.rfind(start, 0), 0u) << line;
    // `back()` on an empty vector is undefined, so the emptiness must stop the test here. ASSERT
    // leaves the whole test function, so the remaining rows are not run either.
    ASSERT_FALSE(errors.empty());
    // The last line is the summary. Its counts differ from row to row, so its ending alone is
    // compared; the exact wording is checked in TheListEndsWithTheCountsAndTheLog.
    EXPECT_NE(errors.back().find("; see T.LOG"), std::string::npos) << errors.back();
    // Nothing was taken from code 0 of a font, nor put there.
    EXPECT_EQ(run.vpl.find("(SETCHAR O 0"), std::string::npos) << run.vpl;
    EXPECT_EQ(run.vpl.find("(CHARACTER O 0"), std::string::npos) << run.vpl;
    // The guard is needed because `find` of an empty string returns 0 rather than npos, which
    // would fail every row that leaves the field out.
    if (!c.notInVpl.empty()) {
      EXPECT_EQ(run.vpl.find(c.notInVpl), std::string::npos) << run.vpl;
    }
  }
}

// Here the list of messages is compared whole and in order, so anything reported beyond the
// expected lines fails without having to be barred by name.
TEST(MistakeMessages, AListNotClosedIsNamedOnceAndTheNextOperatorIsReadAsWritten) {
  struct Case {
    const char* what;
    std::string tbf;
    Lines expected;  // the whole list but its summary
  };
  const Case cases[] = {
      {"inside a sub-list passed over",
       kFonts + "(CHARACTER C a (SELECTFONT D 0) (SETCHAR C a) (FOO (BAR)\n"
                "(CHARACTER C b (SELECTFONT D 0) (SETCHAR C b))\n",
       {"T.TBF:3: error: CHARACTER cannot have list parameters with sub-lists except SETDVI and "
        "VARCHAR. Parameter FOO is ignored.",
        "T.TBF:3: error: CHARACTER opened at line 3 is not closed"}},
      {"inside a DVI list",
       kFonts + "(CHARACTER C a (DVI (SELECTFONT D 0) (SETCHAR C a)\n"
                "(CHARACTER C b (SELECTFONT D 0) (SETCHAR C b))\n",
       {"T.TBF:3: warning: SETDVI overwrites Character Status defined previously",
        "T.TBF:3: error: DVI opened at line 3 is not closed",
        "T.TBF:3: error: CHARACTER opened at line 3 is not closed"}},
      {"a LIGTABLE before a CHARACTER",
       kFonts + "(LIGTABLE (LABEL C b) (KRN C b R 0.1) (STOP)\n"
                "(CHARACTER C b (SELECTFONT D 0) (SETCHAR C b))\n",
       {"T.TBF:3: error: LIGTABLE opened at line 3 is not closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const RunResult run = RunTable(dir, c.tbf);
    Lines errors = SplitLines(run.errors);
    // `pop_back()` on an empty vector is undefined, so this check has to come before the summary
    // is taken off.
    ASSERT_FALSE(errors.empty());
    errors.pop_back();
    EXPECT_EQ(errors, c.expected) << run.errors;
    // The operator after the open list is read as written.
    EXPECT_NE(run.vpl.find("(CHARACTER C b"), std::string::npos) << run.vpl;
  }
}

TEST(MistakeMessages, AFontsCharacterNotClosedIsNamedInItsPropertyList) {
  TempDir dir;
  dir.Write("F2.PL", "(DESIGNSIZE R 10.0)\n(CHARACTER C a (CHARWD R 0.5)\n"
                     "(CHARACTER C b (CHARWD R 0.5))\n");
  const RunResult run =
      RunTable(dir, "(MAPFONT D 0 (FONTNAME F2))\n"
                    "(CHARACTER C b (SELECTFONT D 0) (SETCHAR C b))\n");
  // Read as header data (which passes over every CHARACTER) and as font
  // data (which reads its CHARACTERs): both go on with the next CHARACTER.
  EXPECT_EQ(SplitLines(run.errors),
            (Lines{"F2.PL:2: error: CHARACTER opened at line 2 is not closed",
                   "F2.PL:2: error: CHARACTER opened at line 2 is not closed",
                   "2 errors, 0 warnings; see T.LOG"}));
  // This shows that b was read from the font too: had it been swallowed by the open a, the SETCHAR
  // would name a character the font lacks, and such a character is discarded.
  EXPECT_NE(run.vpl.find("(CHARACTER C b"), std::string::npos) << run.vpl;
}

TEST(MistakeMessages, AFontsUnknownOperatorNotClosedEndsAtItsNextCharacter) {
  TempDir dir;
  dir.Write("F2.PL", "(DESIGNSIZE R 10.0)\n(CHECKSUM O 9)\n(FOO (BAR\n"
                     "(CHARACTER C b (CHARWD R 0.5))\n");
  const RunResult run =
      RunTable(dir, "(MAPFONT D 0 (FONTNAME F2))\n"
                    "(CHARACTER C b (SELECTFONT D 0) (SETCHAR C b))\n");
  // Read as header data and as font data; the CHECKSUM is font data only.
  EXPECT_EQ(SplitLines(run.errors),
            (Lines{"F2.PL:3: error: Unknown operator is ignored :FOO",
                   "F2.PL:3: error: FOO opened at line 3 is not closed",
                   "F2.PL:2: error: Conversion to (long)integer from \"O 9\" : Not octal digit (9)",
                   "F2.PL:2: error: CHECKSUM O 9 is left out: an integer is written C x, D n, O n, "
                   "H n, B n",
                   "F2.PL:3: error: Unknown operator is ignored :FOO",
                   "F2.PL:3: error: FOO opened at line 3 is not closed",
                   "6 errors, 0 warnings; see T.LOG"}));
  EXPECT_NE(run.vpl.find("(CHARACTER C b"), std::string::npos) << run.vpl;
}

TEST(MistakeMessages, TheListEndsWithTheCountsAndTheLog) {
  TempDir dir;
  const RunResult run =
      RunTable(dir, kFonts +
                        "(CHARACTER O 80 (SELECTFONT D 0) (SETCHAR C a))\n"
                        "(CHARACTER C b (SELECTFONT D 0) (SETCHAR C b) (SETCHAR C b))\n");
  // One bad value counts as two errors, the failed conversion and the item left out, which with
  // the repeated SETCHAR makes "2 errors, 1 warning". The singular is part of what is compared;
  // other tests have "0 warnings".
  EXPECT_EQ(SplitLines(run.errors),
            (Lines{"T.TBF:3: error: Conversion to byte from \"O 80\" : Not octal digit (80)",
                   "T.TBF:3: error: CHARACTER O 80 is left out: a code is written C x, D n, O n, "
                   "H n, B n, N name",
                   "T.TBF:4: warning: SETCHAR is redefined", "2 errors, 1 warning; see T.LOG"}));
  // The console and the LOG keep their own lines.
  EXPECT_NE(run.console.find("*** Warning : SETCHAR is redefined"), std::string::npos);
  EXPECT_NE(run.log.find("*** Warning : SETCHAR is redefined"), std::string::npos);
}

TEST(MistakeMessages, ACleanRunAndAQuietOneWriteNothingToStandardError) {
  TempDir dir;
  const std::string clean = kFonts + "(CHARACTER C a (SELECTFONT D 0) (SETCHAR C a))\n";
  const RunResult run = RunTable(dir, clean);
  EXPECT_EQ(run.status, 0) << run.console;
  // Not even the summary line is written when there is nothing to count.
  EXPECT_EQ(run.errors, "");
  const std::string wrong = kFonts + "(CHARACTER O 80 (SELECTFONT D 0) (SETCHAR C a))\n";
  // The three spellings must act alike. They silence standard error alone: the status is still 1
  // and the console still has the message, so a script can rely on the return value.
  for (const char* quiet : {"/Q", "--quiet", "-q"}) {
    SCOPED_TRACE(quiet);
    const RunResult q = RunTable(dir, wrong, {"T", quiet});
    EXPECT_EQ(q.status, 1);
    EXPECT_EQ(q.errors, "");
    EXPECT_NE(q.console.find("Not octal digit (80)"), std::string::npos);
  }
}

TEST(MistakeMessages, AWarningOverARunOfCodesIsOneLineOnStandardError) {
  // Font 1 takes every code again that font 0 took already: 26 warnings
  // in the LOG, one line with the range on standard error.
  TempDir dir;
  const RunResult run = RunTable(dir,
                                 "(MAPFONT D 0 (FONTNAME F0) (FULL))\n"
                                 "(MAPFONT D 1 (FONTNAME F1) (FULL))\n");
  const Lines errors = SplitLines(run.errors);
  // The summary counts warnings, not lines: 26 for the single line above it. The digits of font 0
  // do not widen the range, because font 1 has none.
  EXPECT_EQ(errors, (Lines{"T.TBF:2: warning: codes C a to C z of font D 1 (F1): occupied already",
                           "0 errors, 26 warnings; see T.LOG"}));
  // The LOG is not condensed, so it has to hold one line for each of the 26 codes.
  int logged = 0;
  for (const std::string& line : SplitLines(run.log))
    logged += line.find("is occupied already.") != std::string::npos;
  EXPECT_EQ(logged, 26);

  // A RANGE given twice: one line for the codes of each.
  const RunResult twice = RunTable(dir, kFonts + "(DISCARDCHAR (FONT D 1) (RANGE C a C m)\n"
                                                 "   (RANGE C a C c) (RANGE C x C z))\n");
  EXPECT_EQ(SplitLines(twice.errors),
            (Lines{"T.TBF:4: warning: codes C a to C c of font D 1: DISCARD given already",
                   "0 errors, 3 warnings; see T.LOG"}));
}

TEST(MistakeMessages, AFolderThatCannotBeWrittenNamesTheReasonAndTheOption) {
  // Root passes over permission bits: the run is made as the user nobody
  // in a child process.
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  // Mode 0555 lets the directory be entered and listed but not written to, so creating the LOG in
  // it fails with "Permission denied".
  ASSERT_EQ(::mkdir((dir.path() / "ro").c_str(), 0555), 0);
  dir.Write("T.TBF", kFonts);
  ::chmod((dir.path() / "T.TBF").c_str(), 0644);
  // After the fork the child has its own copy of memory, so what it collects in `errors` is
  // invisible to the parent; the pipe carries the text back.
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  // The child leaves through `_exit` on each path. Returning instead would carry on with the test
  // program a second time, running destructors and reporting results that belong to the parent.
  if (pid == 0) {
    ::close(pipeEnds[0]);
    // The group is changed before the user, since a process that has given up user 0 may no longer
    // change its group. Without root rights the step is skipped, because the permission bits
    // already bind an ordinary user. Exit code 77 tells the parent that the change failed.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(77);
    std::ostringstream console, errors;
    RunGlymix({"T", "/O:ro"}, console, HostEnvironment{}, errors);
    const std::string text = errors.str();
    if (::write(pipeEnds[1], text.data(), text.size()) < 0) ::_exit(1);
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string text;
  char buffer[4096];
  // `read` returns 0 once no process holds the write end, which is why the parent closes its own
  // copy first; otherwise the loop would wait forever. Reading comes before `waitpid` so that a
  // child with more text than the pipe holds is not left blocked.
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // 77 is the child's own mark for a failed change of user. Nothing was run in that case, so the
  // test is skipped instead of failing on missing text.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot become nobody";
  ::chmod((dir.path() / "ro").c_str(), 0755);
  // Only the first line is compared, as the table's fonts F0 and F1 do not exist in this directory
  // and are not the matter here. The message begins with the program's name because no line of the
  // table is at fault.
  EXPECT_EQ(SplitLines(text).front(),
            "glymix: error: cannot create LOG file ro/T.LOG: Permission denied; /L:FILE or /O:DIR "
            "writes it elsewhere")
      << text;
}

}  // namespace
}  // namespace glymix
