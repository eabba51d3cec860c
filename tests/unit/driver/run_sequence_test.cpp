/*
 * Runs the whole program through RunGlymix, with an argument list, a string stream as console and
 * a host environment, and checks the returned status, the console lines and the files left behind.
 * Names given to a run are relative and resolve inside the live TempDir, so that object has to
 * exist before the run and outlive the file checks. Tables and fonts are written there first,
 * since a run looks for them by name. One test goes below RunGlymix and drives the report of a
 * TestContext directly, to see the exception that a whole run turns into a status.
 */
#include "driver/run_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <sstream>

#include "base/output_failure.h"
#include "unit/test_context.h"
#include "support/test_files.h"

namespace glymix {
namespace {

using testing::TempDir;
using testing::TestContext;

using testing::SplitLines;

TEST(RunGlymix, NoParameterGivesTheUsage) {
  std::ostringstream out;
  EXPECT_EQ(RunGlymix({}, out, HostEnvironment{}), 0);
  EXPECT_EQ(SplitLines(out.str()), (std::vector<std::string>{"", kBanner, kUsage}));
}

// The option follows a table name T for which no file exists. Status 0 and an empty directory
// therefore show that the option is answered before the table is looked for and before a LOG is
// created.
TEST(RunGlymix, HelpAndVersionAnswerAndWriteNoFile) {
  TempDir dir;
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    std::ostringstream out;
    EXPECT_EQ(RunGlymix({"T", option}, out, HostEnvironment{}), 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    const std::vector<std::string> lines = SplitLines(out.str());
    ASSERT_FALSE(lines.empty());
    if (std::string(option) == "--version") {
      EXPECT_EQ(lines, std::vector<std::string>{"glymix 1.3-a"});
    } else {
      EXPECT_EQ(lines.front(), "Usage: glymix [OPTION]... MAPTABLE [NAME=VALUE[/TYPE]]...");
      const std::string all = out.str();
      // The blanks inside parts such as "/V " and " 1 when" belong to the match: they tie it to
      // the option or status itself, not to a longer word that begins or ends the same way.
      for (const char* part : {"/L:FILE", "/O:DIR", "/U:DIR", "/V ", "/P ", "/I, --install", "@FILE", "NAME=VALUE",
                               "GLYMIX", "Exit status: 0", " 1 when", " 2 when"})
        EXPECT_NE(all.find(part), std::string::npos) << part;
    }
  }
}

// Each exit status, from a whole run in a fresh directory.
TEST(RunGlymix, ExitStatusTellsWhatWasWritten) {
  const std::string font = "(DESIGNSIZE R 10.0)\n(CHARACTER C a (CHARWD R 0.5))\n";
  // Status and VPL are listed separately because neither follows from the other: an error gives 1
  // and still writes the VPL, while HALTPGM gives 0 and writes none.
  const struct {
    const char* what;
    std::string table;
    int status;
    bool vpl;
  } cases[] = {
      {"clean", "(MAPFONT D 0 (FONTNAME F))\n(CHARACTER C a (SETCHAR C a))\n", 0, true},
      {"warnings only", "(MAPFONT D 0 (FONTNAME F) (FONTNAME F))\n(CHARACTER C a (SETCHAR C a))\n",
       0, true},
      {"an error", "(MAPFONT D 0 (FONTNAME F))\n(CHARACTER C a (SETCHAR C a))\n(BOGUS)\n", 1,
       true},
      {"a severe error", "(MAPFONT D 0 (FONTNAME MISSING))\n", 2, false},
      {"HALTPGM", "(MAPFONT D 0 (FONTNAME F))\n(HALTPGM)\n", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // The file is t.tbf but the run is asked for t, so each case also needs the extension to be
    // completed. None of the tables has an OUTPUT command, which is why the VPL is looked for as
    // NONAME.VPL.
    dir.Write("t.tbf", c.table);
    dir.Write("F.PL", font);
    std::ostringstream out;
    EXPECT_EQ(RunGlymix({"t"}, out, HostEnvironment{}), c.status) << out.str();
    EXPECT_EQ(std::filesystem::exists(dir.path() / "NONAME.VPL"), c.vpl);
  }
  TempDir dir;
  std::ostringstream out;
  EXPECT_EQ(RunGlymix({"absent"}, out, HostEnvironment{}), 2);  // no MAP TABLE file
}

// The proof sheet follows the VPL, beside it, when the table or the
// command line asks for it, and only when the VPL is written.
TEST(RunGlymix, ProofSheetFollowsTheVplWhenAskedFor) {
  const std::string font = "(DESIGNSIZE R 10.0)\n(CHARACTER C a (CHARWD R 0.5))\n";
  const std::string letter = "(MAPFONT D 0 (FONTNAME F))\n(CHARACTER C a (SETCHAR C a))\n";
  // The sheet's name is the VPL name with "-proof.tex" in place of the extension, in the same
  // directory: out/Mix.vp gives out/Mix-proof.tex.
  const struct {
    const char* what;
    std::string table;
    std::vector<std::string> args;
    std::string vpl;
    std::string sheet;  // empty: none
  } cases[] = {
      {"not asked for", "(OUTPUT Mix)\n" + letter, {"t"}, "Mix.VPL", ""},
      {"OUTPUT (PROOF)", "(OUTPUT Mix (PROOF))\n" + letter, {"t"}, "Mix.VPL", "Mix-proof.tex"},
      {"/P", "(OUTPUT mix)\n" + letter, {"t", "/P"}, "mix.vpl", "mix-proof.tex"},
      {"a directory of its own", "(OUTPUT out/Mix.vp (PROOF))\n" + letter, {"t"}, "out/Mix.vp",
       "out/Mix-proof.tex"},
      {"the /O directory", "(OUTPUT Mix (PROOF))\n" + letter, {"t", "/O:out"}, "out/Mix.VPL",
       "out/Mix-proof.tex"},
      {"no OUTPUT name", letter, {"t", "/P"}, "NONAME.VPL", "NONAME-proof.tex"},
      {"a severe error", "(OUTPUT Mix (PROOF))\n(MAPFONT D 0 (FONTNAME MISSING))\n", {"t"}, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // Made for every case, so that those writing into out do not depend on the program creating
    // it.
    std::filesystem::create_directory(dir.path() / "out");
    dir.Write("t.tbf", c.table);
    dir.Write("F.PL", font);
    std::ostringstream out;
    RunGlymix(c.args, out, HostEnvironment{});
    const std::vector<std::string> lines = SplitLines(out.str());
    const auto vplLine = std::find(lines.begin(), lines.end(), "File " + c.vpl + " is used for OUTPUT data");
    EXPECT_EQ(vplLine != lines.end(), !c.vpl.empty()) << out.str();
    const std::string sheetLine = "File " + c.sheet + " is used for the PROOF sheet";
    if (c.sheet.empty()) {
      EXPECT_EQ(out.str().find("PROOF sheet"), std::string::npos) << out.str();
      std::size_t files = 0;
      // The walk is recursive because a stray sheet could also lie in out.
      for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
        files += e.path().string().find("-proof") != std::string::npos ? 1 : 0;
      EXPECT_EQ(files, 0u);
      continue;
    }
    // Both assertions guard the dereference below: without them a missing VPL line, or one that
    // ends the output, would make the test read past the end of the vector.
    ASSERT_NE(vplLine, lines.end());
    ASSERT_NE(vplLine + 1, lines.end());
    EXPECT_EQ(*(vplLine + 1), sheetLine);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / c.sheet));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / c.vpl));
  }
}

// A name without capitals gets lower-case extensions (cmr10-italdigits.log), one with a capital
// gets upper-case ones (T.LOG, cmr10-italdigitsX.VPL). The names differ only in their last
// character, so cutting them to a shorter length would make the two outputs collide.
TEST(RunGlymix, NamesKeepTheirCaseAndEveryCharacter) {
  TempDir dir;
  dir.Write("cmr10-italdigits.tbf", "(OUTPUT cmr10-italdigits)\n");
  dir.Write("T.TBF", "(OUTPUT cmr10-italdigitsX)\n");
  std::ostringstream out;
  EXPECT_EQ(RunGlymix({"cmr10-italdigits"}, out, HostEnvironment{}), 0);
  EXPECT_EQ(RunGlymix({"T"}, out, HostEnvironment{}), 0);
  for (const char* name : {"cmr10-italdigits.log", "cmr10-italdigits.vpl", "T.LOG",
                           "cmr10-italdigitsX.VPL"})
    EXPECT_TRUE(std::filesystem::exists(dir.path() / name)) << name;
  const std::vector<std::string> lines = SplitLines(out.str());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "File cmr10-italdigits.tbf is used to load MAP TABLE"),
            lines.end());
}

// The variable names a table, yet with an empty argument list the run stops at the usage and
// returns 0 without trying A.TBF.
TEST(RunGlymix, EnvironmentAloneMakesNoRun) {
  std::ostringstream out;
  HostEnvironment env;
  env.glymixVariable = "A.TBF";
  EXPECT_EQ(RunGlymix({}, out, env), 0);
  EXPECT_EQ(SplitLines(out.str()).back(), kUsage);
}

TEST(RunLog, LogThatCannotBeCreatedEndsTheRun) {
  TempDir dir;
  TestContext t;
  // The LOG file is named after the MAP TABLE, in a directory that does
  // not exist.
  t.ctx.mapTableName = "NODIR\\A";
  t.ctx.state.logEnabled = true;
  // The LOG is created by the first message, not by setting logEnabled, so the exception is
  // expected from this call.
  EXPECT_THROW(t.ctx.report.Info("first"), OutputFailure);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(RunGlymix, OutputThatCannotBeWrittenEndsWithStatusTwoAndNoFile) {
  TempDir dir;
  std::ostringstream out;
  // The LOG file is named after the MAP TABLE, in a directory that does
  // not exist.
  EXPECT_EQ(RunGlymix({"NODIR\\A"}, out, HostEnvironment{}), 2);
  // The system's reason, and the options that put the LOG elsewhere.
  EXPECT_EQ(SplitLines(out.str()).back(),
            "glymix: cannot create LOG file NODIR\\A.LOG: No such file or directory;"
            " /L:FILE or /O:DIR writes it elsewhere");
  // The backslash has to act as a directory separator. Taken as a plain character, it would give a
  // LOG file with an odd name in this directory, and the check would fail.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(RunGlymix, NoMapTableNameWritesNonameLog) {
  TempDir dir;
  std::ostringstream out;
  // An option alone is enough to get past the usage, but it names no table; the LOG then falls
  // back to NONAME and the run ends with 2.
  EXPECT_EQ(RunGlymix({"/U:fonts"}, out, HostEnvironment{}), 2);
  EXPECT_EQ(SplitLines(out.str()),
            (std::vector<std::string>{"", kBanner, "*** Error : no MAP TABLE name is specified",
                                      "LOG file is NONAME.LOG"}));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "NONAME.LOG"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "NONAME.VPL"));
}

}  // namespace
}  // namespace glymix
