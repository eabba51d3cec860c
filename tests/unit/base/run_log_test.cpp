/*
 * Checks where a run's LOG is placed and which lines reach it. Each test sets fields of a
 * TestContext's ctx, sends lines through report or asks log for a name, then compares the console
 * lines, the LOG's bytes or the state flags. Fields changed between calls take effect on the next
 * call, so the order of assignments is part of each test.
 */
#include "base/run_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "unit/test_context.h"
#include "support/test_files.h"

namespace glymix {
namespace {

using testing::TempDir;
using testing::TestContext;

using testing::ReadFileBytes;

TEST(RunLog, NamesTheLogAfterTheMapTable) {
  TestContext t;
  t.ctx.mapTableName = "C:\\FONTS\\CYR.TBF";
  EXPECT_EQ(t.ctx.log.DefaultLogName(), "C:\\FONTS\\CYR.LOG");
  t.ctx.mapTableName = "CYR";
  t.ctx.defaultOutputDir = "D:\\OUT";
  EXPECT_EQ(t.ctx.log.DefaultLogName(), "D:\\OUT/CYR.LOG");
  // D:\OUT is still set here, but a table name with its own directory ignores it; a lower-case
  // name also gets a lower-case extension.
  t.ctx.mapTableName = "fonts/romital.tbf";
  EXPECT_EQ(t.ctx.log.DefaultLogName(), "fonts/romital.log");
  t.ctx.mapTableName = "CYR";
  t.ctx.defaultOutputDir = "";
  EXPECT_EQ(t.ctx.log.DefaultLogName(), "CYR.LOG");
  t.ctx.mapTableName = "A.XYZ";
  EXPECT_EQ(t.ctx.log.DefaultLogName(), "A.LOG");
  t.ctx.mapTableName = "";
  EXPECT_EQ(t.ctx.log.DefaultLogName(), "NONAME.LOG");
}

TEST(RunLog, FirstMessageOpensTheLogAfterShowingIt) {
  TempDir dir;
  TestContext t;
  t.ctx.mapTableName = "A.TBF";
  t.ctx.state.logEnabled = true;
  t.ctx.report.Info("first");
  t.ctx.state.consoleEcho = false;
  t.ctx.report.Info("log only");
  t.ctx.state.consoleEcho = true;
  t.ctx.state.logEnabled = false;
  t.ctx.report.Info("console only");
  // Closed before the bytes are read back. The LOG holds only the two lines sent while logEnabled
  // was true, not the "LOG file is" notice.
  t.ctx.log.CloseLog();
  EXPECT_EQ(t.ConsoleLines(),
            (std::vector<std::string>{"first", "LOG file is A.LOG", "console only"}));
  EXPECT_EQ(ReadFileBytes(dir.path() / "A.LOG"), "first\r\nlog only\r\n");
}

TEST(RunLog, LinesWithNeitherOutputAreLost) {
  TestContext t;
  t.ctx.state.consoleEcho = false;
  t.ctx.report.Info("nowhere");
  EXPECT_TRUE(t.ConsoleLines().empty());
  EXPECT_FALSE(t.ctx.state.logOpen);
}

TEST(RunLog, AnErrorSetsTheErrorFlag) {
  TestContext t;
  t.ctx.report.Report(Message::Error("x"));
  EXPECT_TRUE(t.ctx.state.errorFlag);
}

}  // namespace
}  // namespace glymix
