// The reporter: each kind's prefix and its effect on the run's flags,
// continuation lines under the prefix, and the source position that
// follows a message only while a script file is read.

#include "base/reporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
