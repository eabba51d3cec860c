// The reporter: each kind's prefix and its effect on the run's flags,
// continuation lines under the prefix, and the source position that
// follows a message only while a script file is read.

#include "base/reporter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/text_format.h"
#include "unit/script_fixture.h"

namespace glymix {
namespace {

using testing::Lines;

struct KindCase {
  const char* name;
  Message message;
  Lines lines;
  bool errorFlag;
  bool severeError;
};

TEST(Reporter, EachKindHasItsPrefixAndItsEffectOnTheFlags) {
  const KindCase cases[] = {
      {"Info", Message::Info("File x is used"), {"File x is used"}, false, false},
      {"Warning", Message::Warning("w").Then("more"), {"*** Warning : w", "              more"},
       false, false},
      {"Error", Message::Error("e").Then("more"), {"*** Error : e", "            more"}, true,
       false},
      {"Severe", Message::Severe("Unable to open file : F").Bare(),
       {"*** Unable to open file : F"}, true, true},
      {"Tight", Message::Error("t").Tight().Then("x"), {"*** Error: t", "           x"},
       true, false},
      {"Internal", Message::Error("i").Internal(), {"*** Internal Error : i"}, true, false},
      {"WarningText", Message::Error("w").WarningText(), {"*** Warning : w"}, true, false},
      {"OwnIndent", Message::Error("e").Then(15, "x").Then(0, "*** y"),
       {"*** Error : e", "               x", "*** y"}, true, false},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TestContext t;
    t.ctx.report.Report(c.message);
    EXPECT_EQ(t.ConsoleLines(), c.lines);
    EXPECT_EQ(t.ctx.state.errorFlag, c.errorFlag);
    EXPECT_EQ(t.ctx.state.severeError, c.severeError);
  }
}

// The line of standard error as it was first made, from whole strings:
// the reference for the one made from views.
std::string OneLineFromStrings(const Message& m) {
  std::string line = TrimBlanks(m.text);
  for (const Message::Continuation& c : m.more) {
    if (c.detail) continue;
    std::string piece = TrimBlanks(c.text);
    if (piece.rfind("***", 0) == 0) piece = TrimBlanks(piece.substr(3));
    if (piece.empty()) continue;
    if (!line.empty()) {
      const bool goesOn =
          (piece[0] >= 'a' && piece[0] <= 'z') || line.back() == ':' || line.back() == '.';
      line += goesOn ? " " : "; ";
    }
    line += piece;
  }
  while (!line.empty() && line.back() == ':') line.pop_back();
  return TrimBlanks(line);
}

// Texts of blanks, colons, stops, stars and letters of either case, in
// every mix, with details and repeated prefixes among the continuations.
TEST(Reporter, TheOneLineOfAMessageIsTheSameAsFromWholeStrings) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const std::string alphabet = "  :.*aZ;";
  auto text = [&] {
    std::string t = random() % 4 == 0 ? "***" : "";
    for (unsigned n = random() % 9; n > 0; --n) t += alphabet[random() % alphabet.size()];
    return t;
  };
  for (int k = 0; k < 20000; ++k) {
    Message m = Message::Warning(text());
    for (unsigned n = random() % 5; n > 0; --n) {
      if (random() % 4 == 0)
        m.ThenDetail(text());
      else
        m.Then(text());
    }
    ASSERT_EQ(m.OneLine(), OneLineFromStrings(m)) << "message " << k;
  }
}

class ReporterPositionTest : public testing::ScriptTest {};

TEST_F(ReporterPositionTest, AtSourceAddsThePositionToTheLogOnlyWhileAScriptIsRead) {
  EnableLog();
  Push("P.TBF", "(A 1)\n");
  OperatorBuffer op;
  reader().ReadOperatorHeader(op);
  ctx().report.Report(Message::Error("outside").AtSource());
  {
    ScriptReading reading(ctx().report);
    ctx().report.Report(Message::Error("inside").AtSource());
  }
  EXPECT_FALSE(ctx().state.inScript);
  EXPECT_EQ(NewConsole(), (Lines{"<read file P.TBF>", "LOG file is NONAME.LOG",
                                 "*** Error : outside", "*** Error : inside"}));
  EXPECT_EQ(LogLines(), (Lines{"<read file P.TBF>", "*** Error : outside", "*** Error : inside",
                               "    Error/Warning/Message before or in the record : ",
                               "    File : P.TBF  Line : 1", "    \"(A 1)\""}));
}

// The LOG gets every line of a message, with or without the console:
// more lines than go to the LOG at once, indents wider than the blanks
// kept for them, one after another.
TEST_F(ReporterPositionTest, TheLogHasEveryLineOfALongMessage) {
  for (const bool console : {false, true}) {
    SCOPED_TRACE(console ? "console" : "LOG only");
    NewConsole();
    Message m = Message::Warning("first");
    Lines expected = {"*** Warning : first"};
    for (int k = 0; k < 12; ++k) {
      const std::string text = "line " + std::to_string(k);
      const int indent = k % 4 == 1 ? 60 + 10 * k : k % 4 == 2 ? 0 : -1;
      if (indent < 0)
        m.Then(text);
      else
        m.Then(indent, text);
      expected.push_back(std::string(indent < 0 ? 14 : indent, ' ') + text);
    }
    EnableLog();
    ctx().state.consoleEcho = console;
    ctx().report.Report(m);
    ctx().report.Report(Message::Info("after"));
    expected.push_back("after");
    Lines log = LogLines();
    EXPECT_EQ(log, expected);
    if (console) {
      // The first line is shown before the LOG it opens is named.
      expected.insert(expected.begin() + 1, "LOG file is NONAME.LOG");
      EXPECT_EQ(NewConsole(), expected);
    }
  }
}

TEST(Reporter, FlagScopesRestoreWhatTheyFound) {
  testing::TestContext t;
  RunState& s = t.ctx.state;
  {
    ConsoleEchoOff outer(t.ctx.report);
    {
      ConsoleEchoOff inner(t.ctx.report);
      EXPECT_FALSE(s.consoleEcho);
    }
    EXPECT_FALSE(s.consoleEcho);
    t.ctx.report.Info("to the LOG only");
  }
  EXPECT_TRUE(s.consoleEcho);
  EXPECT_TRUE(t.ConsoleLines().empty());
}

}  // namespace
}  // namespace glymix
