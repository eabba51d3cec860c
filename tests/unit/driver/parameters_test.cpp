/*
 * Feeds argument lists to ProcessParameters and checks what they leave in the context: the MAP
 * TABLE name, default directories, output directory, LOG state, variables, file options and
 * console lines. Arguments take effect from left to right, and what one sets stays for the next,
 * so the order within a list is part of what is tested. Tests that work through a table of cases
 * build a fresh TestContext per row; the others share the fixture's context. A LOG is closed
 * before its file is examined.
 */
#include "driver/parameters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "unit/script_fixture.h"

namespace glymix::testing {
namespace {

class ParametersTest : public ScriptTest {
 protected:
  // Calls add up: a second call in one test meets the state left by the first.
  void Process(const Lines& args) { ProcessParameters(ctx(), args); }
  std::string ReadLog(const std::string& name) {
    // Binary mode keeps the "\r\n" line ends that the tests compare. A file that cannot be opened
    // reads as an empty string.
    std::ifstream in((dir_.path() / name).string(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

// The variable's A.TBF is taken first, so B.TBF is the surplus name that gets reported and
// dropped. Directories from both sources are kept, the variable's ahead.
TEST_F(ParametersTest, EnvironmentComesBeforeTheCommandLine) {
  ctx().env.glymixVariable = "/U:C:\\FONTS A.TBF";
  Process({"B.TBF", "/U:D:\\MORE"});
  EXPECT_EQ(ctx().mapTableName, "A.TBF");
  EXPECT_EQ(ctx().defaultDirs, (Lines{"C:\\FONTS", "D:\\MORE"}));
  EXPECT_EQ(Console(), Lines{"*** There are two input files : A.TBF,B.TBF"});
}

TEST_F(ParametersTest, ASlashIsAnOptionOnlyWithoutAFurtherSlashBeforeItsValue) {
  Write("me/t.tbf", "");
  Process({"/L:A.LOG", "/U:a;b", "/O:/tmp/out", "/home/me/romital"});
  EXPECT_EQ(ctx().mapTableName, "/home/me/romital");
  EXPECT_EQ(ctx().defaultDirs, (Lines{"a", "b"}));
  EXPECT_EQ(ctx().defaultOutputDir, "/tmp/out");
  EXPECT_TRUE(ctx().state.logOpen);
  ctx().log.CloseLog();
  EXPECT_EQ(Console(), Lines{});
}

// What counts is where the second slash stands. In "/l=/home/me/a.log" it follows the "=", so it
// belongs to the value; in "/a/b:c" it comes before the ":", so the whole token is a file name.
// "-l/x" is an option because its prefix is no slash. "/Z" is unknown but still leaves the MAP
// TABLE name empty.
TEST_F(ParametersTest, ASlashRuleTable) {
  const struct {
    const char* token;
    bool option;
  } cases[] = {
      {"/L:A.LOG", true},       {"/LA.LOG", true},  {"/l=/home/me/a.log", true},
      {"/U:a;b", true},         {"/Z", true},       {"/home/me/romital", false},
      {"/home/me/t.tbf", false}, {"/a/b:c", false},  {"-l/x", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    TestContext t;
    ProcessParameters(t.ctx, {c.token});
    t.ctx.log.CloseLog();
    EXPECT_EQ(t.ctx.mapTableName.empty(), c.option);
  }
}

// The prefixes "/", "-", "+" and "!" are equal, the letter's case is ignored, and a value may
// follow ":", "=" or nothing. A later /O replaces the earlier one, while each /U appends.
TEST_F(ParametersTest, OptionPrefixesAndSeparators) {
  Process({"/O:out", "-oOUT2", "+U=a", "!ub", "/u:c", "-", "/x", "+", "CYR"});
  EXPECT_EQ(ctx().defaultOutputDir, "OUT2");
  EXPECT_EQ(ctx().defaultDirs, (Lines{"a", "b", "c"}));
  EXPECT_EQ(ctx().mapTableName, "CYR");
  EXPECT_EQ(Console(), (Lines{"*** Error: parameter absent (-)", "*** Unknown option /x",
                              "*** Error: parameter absent (+)"}));
  EXPECT_TRUE(ctx().state.errorFlag);
}

TEST_F(ParametersTest, OutputDirectoryKeepsALongPath) {
  Process({"/O:" + std::string(200, 'd')});
  EXPECT_EQ(ctx().defaultOutputDir, std::string(200, 'd'));
}

// An empty entry between two semicolons is kept as a directory, but a /U with no value at all is
// reported and adds nothing.
TEST_F(ParametersTest, DefaultDirectories) {
  Process({"/U:C:\\A;;D:\\B", "/U", "/U:"});
  EXPECT_EQ(ctx().defaultDirs, (Lines{"C:\\A", "", "D:\\B"}));
  EXPECT_EQ(Console(), (Lines{"*** Empty parameter /U ", "*** Empty parameter /U "}));

  TestContext t;
  // This lists 25 directories, "0" to "24". After "x" there are 19 places left of 20, so "0" to
  // "18" fit. The message comes once per option, not per dropped directory: once here and once for
  // "/U:y".
  std::string many = "/U:0";
  for (int k = 1; k < 25; ++k) many += ";" + std::to_string(k);
  ProcessParameters(t.ctx, {"/U:x", many, "/U:y"});
  ASSERT_EQ(t.ctx.defaultDirs.size(), 20u);
  EXPECT_EQ(t.ctx.defaultDirs.front(), "x");
  EXPECT_EQ(t.ctx.defaultDirs.back(), "18");
  EXPECT_EQ(t.ConsoleLines(), (Lines{"*** Number of default directories is too large",
                                     "*** Number of default directories is too large"}));
}

TEST_F(ParametersTest, ParameterFileTakesTheFirstWordOfEachLine) {
  Write("P.RSP", "A.TBF\n% a comment\n   /L:X.LOG NOTE\n\n* also\n; and this\n");
  Process({"@P.RSP"});
  EXPECT_EQ(ctx().mapTableName, "A.TBF");
  EXPECT_TRUE(ctx().state.logOpen);
  EXPECT_EQ(Console(), Lines{});
  ctx().log.CloseLog();
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "X.LOG"));
}

// Each level meets its own "@SELF.RSP" before A.TBF, so names are taken from the innermost level
// outwards. The sixth opening is refused; of the five levels, the deepest sets A.TBF and the other
// four report a second name. LAST is then the fifth surplus name.
TEST_F(ParametersTest, ParameterFileNamingItselfNestsFiveDeep) {
  Write("SELF.RSP", "@SELF.RSP\nA.TBF\n");
  Process({"@SELF.RSP", "LAST"});
  EXPECT_EQ(ctx().mapTableName, "A.TBF");
  EXPECT_EQ(Console(), (Lines{"*** Error: \"@file\" (@SELF.RSP) is nested too deeply",
                              "*** There are two input files : A.TBF,A.TBF",
                              "*** There are two input files : A.TBF,A.TBF",
                              "*** There are two input files : A.TBF,A.TBF",
                              "*** There are two input files : A.TBF,A.TBF",
                              "*** There are two input files : A.TBF,LAST"}));
}

TEST_F(ParametersTest, ParameterFileProblems) {
  Process({"@", "@NONE.RSP"});
  EXPECT_EQ(Console(), (Lines{"*** Warning: \"@file\" without file name",
                              "*** Error: File (@NONE.RSP) does not exist"}));
  EXPECT_TRUE(ctx().state.errorFlag);
}

// With no MAP TABLE name given, /L falls back to NONAME.LOG in the /O directory. A second /L
// leaves the open LOG in place.
TEST_F(ParametersTest, LogOptionNamesTheFile) {
  ctx().defaultOutputDir = "";
  std::filesystem::create_directory(dir_.path() / "out");
  Process({"/O:out", "/L"});
  EXPECT_TRUE(ctx().state.logOpen);
  Process({"/L:OTHER.LOG"});
  EXPECT_EQ(Console(), Lines{"*** Warning: LOG file is already opened"});
  ctx().state.logEnabled = true;
  ctx().report.Info("first");
  ctx().log.CloseLog();
  EXPECT_EQ(ReadLog("out/NONAME.LOG"), "first\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "OTHER.LOG"));
}

// The directory "elsewhere" is never created: a /L name with its own directory ignores /O. The
// backslash separates directories on this host too.
TEST_F(ParametersTest, LogOptionKeepsItsOwnDirectoryAndExtension) {
  std::filesystem::create_directory(dir_.path() / "logs");
  Process({"/O:elsewhere", "/L:logs\\RUN.TXT"});
  EXPECT_TRUE(ctx().state.logOpen);
  ctx().log.CloseLog();
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "logs" / "RUN.TXT"));
}

TEST_F(ParametersTest, LogThatCannotBeCreatedIsAnErrorOnTheConsole) {
  Process({"/L:nodir\\X"});
  EXPECT_FALSE(ctx().state.logOpen);
  EXPECT_EQ(Console(), (Lines{"*** Error: file (nodir\\X.LOG) cannot be opened",
                              "           No such file or directory"}));
  // The LOG goes under its default name, not where it was asked for.
  EXPECT_TRUE(ctx().state.errorFlag);
  EXPECT_FALSE(ctx().state.severeError);
}

// The LOG is open before either message is issued, so an open LOG alone does not receive them.
TEST_F(ParametersTest, MessagesOfTheCommandLineNeverReachTheLog) {
  Process({"/L:X.LOG", "/K", "A", "B"});
  EXPECT_EQ(Console(), (Lines{"*** Unknown option /K", "*** There are two input files : A,B"}));
  ctx().state.logEnabled = true;
  ctx().report.Info("after");
  ctx().log.CloseLog();
  EXPECT_EQ(ReadLog("X.LOG"), "after\r\n");
}

// A "/D" suffix makes the value an integer. Redefining N warns but still replaces 10 by 11, and a
// definition without a name adds no variable, hence the size of 2.
TEST_F(ParametersTest, VariableDefinitions) {
  Process({"X=ABC", "=ABC", "N=10/D", "A.TBF", "N=11/D"});
  EXPECT_EQ(ctx().mapTableName, "A.TBF");
  ASSERT_NE(ctx().script.variables.Find("X"), nullptr);
  EXPECT_EQ(ctx().script.variables.Find("X")->stringValue, "ABC");
  EXPECT_EQ(ctx().script.variables.Find("N")->intValue, 11);
  EXPECT_EQ(ctx().script.variables.size(), 2u);
  EXPECT_EQ(Console(), (Lines{"*** No variable name in / :=ABC",
                              "*** Warning : VARIABLE N is redefined"}));
  EXPECT_FALSE(ctx().state.errorFlag);

  TestContext t;
  ProcessParameters(t.ctx, {"N=x/D"});
  EXPECT_TRUE(t.ctx.state.errorFlag);  // a conversion error counts
}

TEST_F(ParametersTest, VfAndProofOptionsAskForTheirFiles) {
  const struct {
    Lines args;
    bool vf;
    bool proof;
    Lines console;
  } cases[] = {
      {{"A"}, false, false, {}},
      {{"A", "/V"}, true, false, {}},
      {{"-p", "A"}, false, true, {}},
      {{"/P", "+v", "A"}, true, true, {}},
      {{"A", "/P:x"}, false, true, {"*** Option /P takes no value; \"x\" is ignored"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    TestContext t;
    ProcessParameters(t.ctx, c.args);
    EXPECT_EQ(t.ctx.mapTableName, "A");
    EXPECT_EQ(t.ctx.model.settings.writeVf, c.vf);
    EXPECT_EQ(t.ctx.model.settings.writeProof, c.proof);
    EXPECT_EQ(t.ConsoleLines(), c.console);
  }
}

// "--installed" is no longer form of "--install": it is read as prefix "-" with option letter "-",
// and the message shows a slash whatever prefix was typed.
TEST_F(ParametersTest, InstallOptionAsksForTheFontFilesToo) {
  const struct {
    Lines args;
    bool install;
    Lines console;
  } cases[] = {
      {{"A", "/I"}, true, {}},
      {{"-i", "A"}, true, {}},
      {{"--install", "A"}, true, {}},
      {{"A", "/I:x"}, true, {"*** Option /I takes no value; \"x\" is ignored"}},
      {{"A", "--installed"}, false, {"*** Unknown option /-"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    TestContext t;
    ProcessParameters(t.ctx, c.args);
    EXPECT_EQ(t.ctx.mapTableName, "A");
    EXPECT_EQ(t.ctx.install, c.install);
    // /I writes the VF and TFM files as /V does.
    EXPECT_EQ(t.ctx.model.settings.writeVf, c.install);
    EXPECT_EQ(t.ConsoleLines(), c.console);
  }
}

// The limit applies to the joined arguments, not to each one, so the cut falls inside /O's value
// and "cdefgh" is lost without a message.
TEST_F(ParametersTest, CommandTextIsCutAt255) {
  Process({std::string(250, 'a'), "/Obcdefgh"});
  EXPECT_EQ(ctx().mapTableName, std::string(250, 'a'));
  // A blank, the 250 characters, a blank and "/Ob" fill the 255 characters.
  EXPECT_EQ(ctx().defaultOutputDir, "b");
}

}  // namespace
}  // namespace glymix::testing
