/*
 * Feeds small script files to the source reader and checks each operator header it returns: the
 * result code, the upper-cased name, the parameter text with its length, and the console lines
 * printed on the way. Files go on a stack, so the one pushed last is read first and its end leads
 * back into the file below. Most tests read into one shared buffer, which means the fields checked
 * belong to the latest read. A bare NewConsole() call drops the lines printed so far, such as
 * those for opening a file, so that the next call shows just what the step under test printed.
 */
#include "script/source_reader.h"

#include <gtest/gtest.h>

#include "unit/script_fixture.h"

namespace glymix::testing {
namespace {

using R = OperatorResult;

class SourceReaderTest : public ScriptTest {
 protected:
  // Reads one operator header.
  R Read() { return reader().ReadOperatorHeader(op_); }
  // Kept from one read to the next, so a test can also see whether a later read clears what an
  // earlier one left.
  OperatorBuffer op_;
};

TEST_F(SourceReaderTest, NameIsUpperCasedAndParameterTextKeptAsWritten) {
  Push("MAIN.TBF", "(Name  abc  def )");
  EXPECT_EQ(Read(), R::OperatorClosed);
  EXPECT_EQ(op_.name, "NAME");
  EXPECT_EQ(op_.text, "abc  def ");
  // The blank before ")" counts: 3 + 2 + 3 + 1 = 9. The two blanks between the name and "abc" do
  // not, and GetParameterText drops the trailing one.
  EXPECT_EQ(op_.length, 9);
  EXPECT_EQ(GetParameterText(op_), "abc  def");
}

TEST_F(SourceReaderTest, EmptyNamesAndTheFourResults) {
  Push("MAIN.TBF", "() ( (x) ) )");
  EXPECT_EQ(Read(), R::OperatorClosed);
  EXPECT_EQ(op_.name, "");
  EXPECT_EQ(Read(), R::OperatorOpen);  // "( (": empty name, a sub-list follows
  EXPECT_EQ(op_.name, "");
  EXPECT_EQ(op_.length, 0);
  EXPECT_EQ(Read(), R::OperatorClosed);
  EXPECT_EQ(op_.name, "X");
  EXPECT_EQ(Read(), R::ListClosed);
  EXPECT_EQ(Read(), R::ListClosed);  // a ")" too many is the parser's business
  EXPECT_EQ(Read(), R::EndOfInput);
  // The name X from the last operator must be gone by now, or a caller could take the end of input
  // for one more X.
  EXPECT_EQ(op_.name, "");
  EXPECT_TRUE(reader().SourceStackEmpty());
}

TEST_F(SourceReaderTest, EveryLineEndIsOneBlankAndControlsAreBlanks) {
  // The literal is split after \x01 and \x7f because a hex escape takes every hex digit that
  // follows: "\x01c" would be one character, not a control character and a "c".
  Push("MAIN.TBF", "(Op first\nsecond\r\n\nthird)\n(A\tB\x01" "c\x7f" "d)");
  EXPECT_EQ(Read(), R::OperatorClosed);
  EXPECT_EQ(op_.text, "first second  third");  // the empty line is one more blank
  EXPECT_EQ(Read(), R::OperatorClosed);
  EXPECT_EQ(op_.name, "A");  // a tab ends the name
  EXPECT_EQ(op_.text, "B c d");
}

TEST_F(SourceReaderTest, SubListStartIsLeftUnread) {
  Push("MAIN.TBF", "(CHARACTER C a (MAP (SETCHAR C b)))");
  EXPECT_EQ(Read(), R::OperatorOpen);
  EXPECT_EQ(op_.name, "CHARACTER");
  EXPECT_EQ(op_.text, "C a ");
  // The "(" that ended the CHARACTER header was not consumed; this read finds it again and takes
  // it as the start of MAP.
  EXPECT_EQ(Read(), R::OperatorOpen);
  EXPECT_EQ(op_.name, "MAP");
  EXPECT_EQ(op_.length, 0);
  EXPECT_EQ(Read(), R::OperatorClosed);
  EXPECT_EQ(op_.text, "C b");
  // SETCHAR took its own ")" with its header, so the two left over close MAP and CHARACTER, one
  // read each.
  EXPECT_EQ(Read(), R::ListClosed);
  EXPECT_EQ(Read(), R::ListClosed);
  EXPECT_EQ(Read(), R::EndOfInput);
}

TEST_F(SourceReaderTest, MissingOpenParenthesisIsReportedAndAssumed) {
  Push("MAIN.TBF", "  xy 1)");
  NewConsole();
  EXPECT_EQ(Read(), R::OperatorClosed);
  EXPECT_EQ(op_.name, "XY");
  EXPECT_EQ(op_.text, "1");
  // Positions count from 1, so the two leading blanks put "x" at 3. Reading then goes on as if the
  // text were "(xy 1)", which is why the result is still a closed operator.
  EXPECT_EQ(NewConsole(), (Lines{"*** Error: Operator is started not from \"(\"",
                                 "           Symbol \"(\" is inserted before \"x\" [pos=3] : ",
                                 "           " "  xy 1)"}));
  EXPECT_TRUE(ctx().state.errorFlag);
}

TEST_F(SourceReaderTest, FileChangeLinesAndLastLineJoinsTheOuterFile) {
  Write("INNER.TBF", "(OP ab");  // ends inside a word: no blank at its end
  // MAIN.TBF has to go on the stack first: INNER.TBF then lies on top, is read first, and runs out
  // in the middle of the word.
  Push("MAIN.TBF", "xy)\n(NEXT)");
  reader().PushSource("INNER.TBF");
  EXPECT_EQ(reader().OpenCount(), 2);
  EXPECT_EQ(Read(), R::OperatorClosed);
  EXPECT_EQ(op_.text, "abxy");
  EXPECT_EQ(Read(), R::OperatorClosed);
  EXPECT_EQ(op_.name, "NEXT");
  EXPECT_EQ(Read(), R::EndOfInput);
  // Coming back from an included file is announced by the name of the outer file; an endfile line
  // appears only when the outermost file ends.
  EXPECT_EQ(Console(), (Lines{"<read file MAIN.TBF>", "<include file INNER.TBF>",
                              "<file MAIN.TBF>", "<endfile MAIN.TBF>"}));
}

TEST_F(SourceReaderTest, EndOfInputInsideAnOperatorKeepsThePartialName) {
  Push("MAIN.TBF", "(ABC de");
  NewConsole();
  EXPECT_EQ(Read(), R::EndOfInput);
  EXPECT_EQ(op_.name, "ABC");
  // "de" had been reached, but an operator cut off by the end of input yields no parameter length;
  // the finished name is all that stays.
  EXPECT_EQ(op_.length, 0);
  EXPECT_EQ(NewConsole(),
            (Lines{"<endfile MAIN.TBF>", "*** Error: Unexpected end-of-file (MAIN.TBF)"}));
  EXPECT_TRUE(ctx().state.errorFlag);
}

TEST_F(SourceReaderTest, EndOfInputAfterOpenParenthesisAndInName) {
  Push("A.TBF", "(  ");
  EXPECT_EQ(Read(), R::EndOfInput);
  EXPECT_EQ(op_.name, "");
  // A.TBF was closed at its end, so the stack is empty again and B.TBF is announced as a file
  // read, not as an include.
  Push("B.TBF", "(PART");
  EXPECT_EQ(Read(), R::EndOfInput);
  EXPECT_EQ(op_.name, "PART");
  EXPECT_EQ(Console(), (Lines{"<read file A.TBF>", "<endfile A.TBF>",
                              "*** Error: Unexpected end-of-file (A.TBF)", "<read file B.TBF>",
                              "<endfile B.TBF>", "*** Error: Unexpected end-of-file (B.TBF)"}));
}

TEST_F(SourceReaderTest, LongNamesLinesAndParameterTextsAreCut) {
  // A name runs on from the end of a loaded file into the outer file.
  const std::string longLine = "(L " + std::string(252, 'a') + "XYZ)";  // 259 characters
  // The ")" on the third line is what closes L: the operator's own ")" lies beyond the cut and is
  // never seen.
  Push("MAIN.TBF", std::string(100, 'n') + " 1)\n" + longLine + "\n)");
  Push("INNER.TBF", "(" + std::string(200, 'n'));
  NewConsole();
  EXPECT_EQ(Read(), R::OperatorClosed);
  // INNER.TBF gives 200 letters and MAIN.TBF 100 more; of these 300 the name keeps 255.
  EXPECT_EQ(op_.name, std::string(255, 'N'));  // no message
  EXPECT_EQ(Read(), R::OperatorClosed);
  EXPECT_EQ(op_.text, std::string(252, 'a') + " ");  // "XYZ)" lies beyond the 255th character
  EXPECT_EQ(NewConsole(), Lines{"<file MAIN.TBF>"});
}

TEST_F(SourceReaderTest, LineOfExactly255CharactersStillEndsInABlank) {
  const std::string full = "(L " + std::string(252, 'a');  // 255 characters
  // The blank for the line end comes on top of the 255 characters. If it counted among them, a
  // full line would run into the next one and give "ab" instead of "a b".
  Push("MAIN.TBF", full + "\nb)");
  EXPECT_EQ(Read(), R::OperatorClosed);
  EXPECT_EQ(op_.text, std::string(252, 'a') + " b");
}

TEST_F(SourceReaderTest, OverlongParameterTextIsReportedOnceAndCut) {
  // 90 lines of 100 characters: each line gives 101 characters with its end.
  std::string text = "(BIG\n";
  const std::string line(100, 'a');
  for (int k = 0; k < 90; ++k) text += line + "\n";
  text += ")";
  Push("MAIN.TBF", text);
  NewConsole();
  EXPECT_EQ(Read(), R::OperatorClosed);
  // The 90 lines offer 90 * 101 = 9090 characters. Those past the limit are dropped, but the
  // reader goes on to the ")", so the operator still ends properly and the next read would start
  // after it.
  EXPECT_EQ(op_.length, kBufSize);
  EXPECT_EQ(op_.text.size(), static_cast<std::size_t>(kBufSize));
  // 8192 = 81 * 101 + 11: the first character that does not fit is the
  // 12th of the 82nd text line.
  EXPECT_EQ(NewConsole(), (Lines{"*** Error: BufSize is too small [12] : ", "           " + line}));
}

TEST_F(SourceReaderTest, OverflowAtALineEndGivesColumnMinusOne) {
  std::string text = "(BIG\n";
  for (int k = 0; k < 81; ++k) text += std::string(100, 'a') + "\n";
  text += std::string(11, 'b') + "\n" + "c)";  // 81 * 101 + 11 = 8192, then the line end
  Push("MAIN.TBF", text);
  NewConsole();
  EXPECT_EQ(Read(), R::OperatorClosed);
  // The 8192 places are full after the last "b", so the character that does not fit is the blank
  // for the line end. It has no column, hence -1, and the line quoted is the one that just ended.
  EXPECT_EQ(NewConsole(), (Lines{"*** Error: BufSize is too small [-1] : ", "           " + std::string(11, 'b')}));
}

TEST_F(SourceReaderTest, NoFileOpenMeansEndOfInputAndNoPositionReport) {
  EXPECT_EQ(Read(), R::EndOfInput);
  EnableLog();
  ReportPosition();
  // A marker line: as it is the only one in the log, ReportPosition must have written nothing for
  // an empty stack.
  ctx().report.Info("after");
  EXPECT_EQ(LogLines(), Lines{"after"});
}

TEST_F(SourceReaderTest, FiftyFilesNestAndTheFiftyFirstIsRefused) {
  std::vector<std::string> expected;
  for (int k = 0; k < kMaxSources; ++k) {
    const std::string name = "F" + std::to_string(k) + ".TBF";
    Write(name, "(OP " + std::to_string(k) + ")");
    reader().PushSource(name);
    // The asterisks show the depth: none for F1, one for F2, and 48 for F49.
    expected.push_back(k == 0 ? "<read file F0.TBF>"
                              : "<" + std::string(static_cast<std::size_t>(k - 1), '*') +
                                    "include file " + name + ">");
  }
  EXPECT_EQ(reader().OpenCount(), 50);
  Write("X.TBF", "(OP x)");
  // The refused file must leave the fifty open ones as they are, which the reads below confirm by
  // getting every operator back.
  reader().PushSource("X.TBF");
  expected.push_back("*** Error: \"LOAD X.TBF\" is nested too deep");
  EXPECT_EQ(reader().OpenCount(), 50);
  EXPECT_EQ(Console(), expected);
  EXPECT_TRUE(ctx().state.errorFlag);
  // The files come back in reverse order, the last pushed first. Each holds a single operator, so
  // every read here but the first has to cross the end of a file.
  for (int k = kMaxSources - 1; k >= 0; --k) {
    EXPECT_EQ(Read(), R::OperatorClosed);
    EXPECT_EQ(op_.text, std::to_string(k));
  }
  EXPECT_EQ(Read(), R::EndOfInput);
  EXPECT_EQ(NewConsole().back(), "<endfile F0.TBF>");
}

TEST_F(SourceReaderTest, PushOfAMissingFileLeavesTheStack) {
  reader().PushSource("NONE.TBF");
  EXPECT_TRUE(reader().SourceStackEmpty());
  // The file is announced before it is opened, so the read line appears even though the open
  // fails.
  EXPECT_EQ(Console(), (Lines{"<read file NONE.TBF>", "*** Error: File is not found (NONE.TBF)"}));
  EXPECT_TRUE(ctx().state.errorFlag);
}

TEST_F(SourceReaderTest, FirstPushResetsTheIfStateLaterPushesDoNot) {
  // Values as an earlier script, ended inside an IF, might leave them; a first file must not start
  // out in skipping mode.
  ctx().script.ifState.ifLevel = 3;
  ctx().script.ifState.skipDepth = 2;
  Push("A.TBF", "(X)");
  EXPECT_EQ(ctx().script.ifState.ifLevel, 0);
  EXPECT_EQ(ctx().script.ifState.skipDepth, 0);
  ctx().script.ifState.ifLevel = 1;
  Push("B.TBF", "(Y)");
  // B.TBF goes on top of A.TBF, so it belongs to the same run and must not wipe out the IF level
  // its outer file has reached.
  EXPECT_EQ(ctx().script.ifState.ifLevel, 1);
}

TEST_F(SourceReaderTest, CloseAllAndCloseCurrent) {
  Push("A.TBF", "(X)");
  Push("B.TBF", "(Y)");
  reader().CloseCurrentSource();
  EXPECT_EQ(reader().CurrentName(), "A.TBF");
  Push("C.TBF", "(Z)");
  reader().CloseAllSources();
  EXPECT_TRUE(reader().SourceStackEmpty());
  // None of X, Y and Z was read, yet nothing of them comes out: closing a source throws away its
  // unread text.
  EXPECT_EQ(Read(), R::EndOfInput);
}

TEST_F(SourceReaderTest, FindSourceFileDefaultsAndDirectories) {
  Write("CYR.TBF", "");
  Write("lower.tbf", "");
  Write("fonts/CMR10.PL", "");
  Write("more/X.TBF", "");
  Write("more/CMR10.PL", "");
  SourceReader& r = reader();
  EXPECT_EQ(r.FindSourceFile("CYR", ".TBF"), "CYR.TBF");
  // The lookup has a side effect: the extension passed to it is remembered as the default, and the
  // later checks follow its changes.
  EXPECT_EQ(r.DefaultExtension(), ".TBF");
  EXPECT_EQ(r.FindSourceFile("LOWER", ".TBF"), "lower.tbf");  // named as found case-blind
  EXPECT_EQ(r.FindSourceFile("lower", ".TBF"), "lower.tbf");  // the extension in its case
  // A name that brings its own extension is taken as it is, so CYR.TBF is not tried in its place.
  EXPECT_EQ(r.FindSourceFile("CYR.XYZ", ".TBF"), "");
  // The file exists in fonts and in more, but no default directories are set yet.
  EXPECT_EQ(r.FindSourceFile("CMR10", ".PL"), "");
  EXPECT_EQ(r.DefaultExtension(), ".PL");
  // The directories are tried in this order; one that does not exist is passed over and does not
  // end the search.
  ctx().defaultDirs = {"nothere", "fonts", "more"};
  EXPECT_EQ(r.FindSourceFile("CMR10", ".PL"), "fonts/CMR10.PL");  // the first that opens
  EXPECT_EQ(r.FindSourceFile("X", ".TBF"), "more/X.TBF");
  // The backslash is taken as a directory separator. more/X.TBF exists but is not found, since a
  // name with a directory is looked up just there.
  EXPECT_EQ(r.FindSourceFile("fonts\\X", ".TBF"), "");  // a directory part: no search
  EXPECT_EQ(r.FindSourceFile("more\\X", ".TBF"), "more/X.TBF");
  EXPECT_EQ(r.FindSourceFile("Y", ".LONGEXT"), "");
  // The default extension keeps four characters, the dot included.
  EXPECT_EQ(r.DefaultExtension(), ".LON");
}

TEST_F(SourceReaderTest, SkipOperatorWalksToTheMatchingParenthesis) {
  Push("MAIN.TBF", "(A (B (C) (D (E))) (F)) (NEXT)");
  R r = Read();
  // The result is passed by reference and changed: it starts as OperatorOpen for A and ends as
  // ListClosed once the ")" that matches A is consumed. The inner lists B to F must not end the
  // walk early.
  reader().SkipOperator(r, op_);
  EXPECT_EQ(r, R::ListClosed);
  EXPECT_EQ(Read(), R::OperatorClosed);
  EXPECT_EQ(op_.name, "NEXT");

  // A closed operator already had its ")" consumed with the header, so skipping must not touch the
  // input or the result.
  R closed = R::OperatorClosed;
  reader().SkipOperator(closed, op_);  // nothing to read
  EXPECT_EQ(closed, R::OperatorClosed);
}

TEST_F(SourceReaderTest, SkipOperatorAtEndOfInputReportsTheUnfinishedOperator) {
  Push("MAIN.TBF", "(A (B)");
  R r = Read();
  NewConsole();
  reader().SkipOperator(r, op_);
  EXPECT_EQ(r, R::EndOfInput);
  // The message names A, the operator being skipped, although B was the last header read.
  EXPECT_EQ(NewConsole(), (Lines{"<endfile MAIN.TBF>", "*** Error : A opened at line 1 is not closed",
                                 "            Unfinished operator (end-of-file)"}));
  EXPECT_TRUE(ctx().state.errorFlag);
}

struct TextCase {
  const char* source;
  const char* text;
};

TEST_F(SourceReaderTest, GetTextParameterRendersSubLists) {
  // The words of the parameter text are converted like string values, each followed by a blank. A
  // sub-list is written as a blank, "(", its upper-cased name, its words and ")", which gives the
  // two blanks in "Font  (SUB 1 )". Blanks at the ends of the result are dropped, as the IF-DEF
  // row shows. In the "@+" row, "ab" and its blank, two blanks from "@@ D 2" and their blank, then
  // "c", make four blanks in a row.
  const TextCase cases[] = {
      {"(VTITLE My Font (SUB 1))", "My Font  (SUB 1 )"},
      {"(MESSAGE a (b c))", "a  (B c )"},
      {"(M a (b c (d e)) (g))", "a  (B c  (D e ))  (G )"},
      {"(M (IF-DEF X) (ENDIF))", "(IF-DEF X ) (ENDIF )"},  // macros inside stay text
      {"(M  @+ a b  @@ D 2 c )", "ab    c"},
      {"(M)", ""},
  };
  for (const TextCase& c : cases) {
    Push("T.TBF", c.source);
    R r = Read();
    EXPECT_EQ(reader().GetTextParameter(r, op_), c.text) << c.source;
    EXPECT_EQ(Read(), R::EndOfInput) << c.source;  // the whole operator was consumed
  }
}

TEST_F(SourceReaderTest, GetTextParameterAtEndOfInput) {
  Push("T.TBF", "(M a (b)");
  R r = Read();
  // What was gathered before the input ran out is still returned, along with the error.
  EXPECT_EQ(reader().GetTextParameter(r, op_), "a  (B )");
  EXPECT_EQ(Console().back(), "            Unfinished operator (end-of-file)");
  EXPECT_EQ(Console().end()[-2], "*** Error : M opened at line 1 is not closed");
  EXPECT_TRUE(ctx().state.errorFlag);
}

TEST_F(SourceReaderTest, GetTextParameterIsCutAt255) {
  std::string words;
  // One word to a line keeps each line short, so the cut seen here is that of the text and not the
  // 255-character cut of a line.
  for (int k = 0; k < 60; ++k) words += "word\n";
  Push("T.TBF", "(M " + words + "(sub x))");
  R r = Read();
  const std::string text = reader().GetTextParameter(r, op_);
  // The parameter text holds 51 words in its 255 characters; their
  // rendering fills the text, so the sub-list falls off the end.
  std::string expected;
  for (int k = 0; k < 51; ++k) expected += "word ";
  // The last blank is dropped from the result, leaving 51 * 5 - 1 = 254 characters.
  expected.pop_back();
  EXPECT_EQ(text, expected);
}

TEST_F(SourceReaderTest, EvaluateWordsConvertsEachValue) {
  Push("T.TBF", "(M Size is @D D 10 points)");
  Read();
  // "@D D 10" is a single value made of three words, and each value gets one blank after it, the
  // last one too.
  EXPECT_EQ(reader().EvaluateWords(op_), "Size is 10 points ");
  // The length alone decides how much is evaluated; the characters in the text are left in place
  // here.
  op_.length = 0;
  EXPECT_EQ(reader().EvaluateWords(op_), "");
}

TEST_F(SourceReaderTest, PositionReportGoesToTheLogOnly) {
  EnableLog();
  Push("MAIN.TBF", "(A 1)\n(B 2)");
  Read();
  Read();
  NewConsole();
  ReportPosition();
  EXPECT_EQ(NewConsole(), Lines{});
  // The report stays off the console, but echoing must be on afterwards or later messages would
  // not be shown.
  EXPECT_TRUE(ctx().state.consoleEcho);
  const Lines log = LogLines();
  ASSERT_GE(log.size(), 3u);
  // The log also holds the line for opening the file, so only its end is compared.
  EXPECT_EQ(Lines(log.end() - 3, log.end()),
            (Lines{"    Error/Warning/Message before or in the record : ",
                   "    File : MAIN.TBF  Line : 2", "    \"(B 2)\""}));
}

TEST_F(SourceReaderTest, NoSubOperatorsReport) {
  EnableLog();
  // With this flag set, an error adds the position report to the log; the console shows just the
  // two message lines.
  ctx().state.inScript = true;
  Push("MAIN.TBF", "(TBFSIZE R 10 (X))");
  Read();
  NewConsole();
  reader().ReportNoSubOperators("TBFSIZE");
  EXPECT_TRUE(ctx().state.errorFlag);
  EXPECT_EQ(NewConsole(), (Lines{"*** Error : 'TBFSIZE' cannot include sub-operators",
                                 "            Missing \")\" is inserted"}));
  const Lines log = LogLines();
  EXPECT_EQ(Lines(log.end() - 5, log.end()),
            (Lines{"*** Error : 'TBFSIZE' cannot include sub-operators",
                   "            Missing \")\" is inserted",
                   "    Error/Warning/Message before or in the record : ",
                   "    File : MAIN.TBF  Line : 1", "    \"(TBFSIZE R 10 (X))\""}));
}

}  // namespace
}  // namespace glymix::testing
