// glymix's own VF and TFM files and its report of what a TFM file cannot
// hold, judged by vptovf on the VPL of the same run: the files must be
// vptovf's, byte for byte, and every rounding vptovf makes must be
// announced with vptovf's amount.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tex_tools.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace glymix_it {
namespace {

using glymix::testing::SplitLines;

int Count(const std::vector<std::string>& lines, const std::string& prefix) {
  int n = 0;
  for (const std::string& l : lines)
    if (l.rfind(prefix, 0) == 0) ++n;
  return n;
}

class VfOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTool("vptovf")) GTEST_SKIP() << "no vptovf";
    dir_ = MakeTempDir("glymix-vf");
  }
  void TearDown() override { RemoveUnlessFailed(dir_, HasFailure()); }
  ToolResult Glymix(const std::string& table, const std::vector<std::string>& more = {}) {
    WriteFileBytes(dir_ / "t.tbf", table);
    std::vector<std::string> argv{GLYMIX_EXE, "t"};
    argv.insert(argv.end(), more.begin(), more.end());
    return RunTool(dir_, argv, {{"SOURCE_DATE_EPOCH", "1728291907"}});
  }
  ToolResult Vptovf() {
    return RunTool(dir_, {"vptovf", "t.vpl", "vptovf-t.vf", "vptovf-t.tfm"});
  }
  void ExpectVptovfFiles() {
    EXPECT_TRUE(ReadFileBytes(dir_ / "t.vf") == ReadFileBytes(dir_ / "vptovf-t.vf"))
        << "the VF files differ";
    EXPECT_TRUE(ReadFileBytes(dir_ / "t.tfm") == ReadFileBytes(dir_ / "vptovf-t.tfm"))
        << "the TFM files differ";
  }

  fs::path dir_;
};

// Twenty characters of different heights: a TFM file holds 15.
std::string TwentyHeights(bool vf) {
  std::string t = vf ? "(OUTPUT t (VF))\n" : "(OUTPUT t)\n";
  t += "(TBFSIZE R 10)\n(MAPFONT D 1 (FONTNAME DUMMY))\n";
  for (int i = 0; i < 20; ++i) {
    const char c = static_cast<char>('a' + i);
    t += std::string("(CHARACTER C ") + c + " (SELECTFONT D 1) (SETCHAR C " + c +
         ") (CHARWD R 0.5) (CHARHT R " + std::to_string(0.05 + 0.0123457 * i) + "))\n";
  }
  return t;
}

TEST_F(VfOutputTest, RoundingIsAnnouncedWithVptovfsAmount) {
  const ToolResult run = Glymix(TwentyHeights(true));
  EXPECT_EQ(run.status, 0) << run.out;  // a warning only
  const ToolResult vptovf = Vptovf();
  ASSERT_EQ(vptovf.status, 0) << vptovf.err;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(vptovf.err, m,
                                std::regex("I had to round some heights by ([0-9.]+) units\\.")))
      << vptovf.err;
  const std::string amount = m[1];
  const std::vector<std::string> console = SplitLines(run.out);
  const std::vector<std::string> log = SplitLines(ReadFileBytes(dir_ / "t.log"));
  const std::string summary =
      "*** Warning : The virtual font has 20 different heights, a TFM file holds 15:";
  const std::string second = "              vptovf rounds some heights by " + amount + " units.";
  for (const auto* lines : {&console, &log}) {
    const auto at = std::find(lines->begin(), lines->end(), summary);
    ASSERT_NE(at, lines->end());
    ASSERT_NE(at + 1, lines->end());
    EXPECT_EQ(*(at + 1), second);
  }
  // The characters whose height changes: in the LOG, not on the console.
  EXPECT_EQ(Count(console, "              height of "), 0);
  EXPECT_GT(Count(log, "              height of C "), 0);
  ExpectVptovfFiles();
}

TEST_F(VfOutputTest, NoWarningWhereVptovfRoundsNothing) {
  std::string table = "(OUTPUT t (VF))\n(TBFSIZE R 10)\n(MAPFONT D 1 (FONTNAME DUMMY))\n";
  for (int i = 0; i < 15; ++i) {
    const char c = static_cast<char>('a' + i);
    table += std::string("(CHARACTER C ") + c + " (SELECTFONT D 1) (SETCHAR C " + c +
             ") (CHARWD R 0.5) (CHARHT R " + std::to_string(0.05 + 0.01 * i) + "))\n";
  }
  const ToolResult run = Glymix(table);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.find("different heights"), std::string::npos) << run.out;
  const ToolResult vptovf = Vptovf();
  EXPECT_EQ(vptovf.err, "");
  ExpectVptovfFiles();
}

TEST_F(VfOutputTest, ACommandLineOptionAsksForTheFilesToo) {
  const ToolResult run = Glymix(TwentyHeights(false), {"/V"});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("File t.vf is used for VF data"), std::string::npos);
  EXPECT_NE(run.out.find("File t.tfm is used for TFM data"), std::string::npos);
  ASSERT_EQ(Vptovf().status, 0);
  ExpectVptovfFiles();
}

TEST_F(VfOutputTest, WithoutVfThereAreNoFiles) {
  const ToolResult run = Glymix(TwentyHeights(false));
  EXPECT_EQ(run.status, 0);
  EXPECT_FALSE(fs::exists(dir_ / "t.vf"));
  EXPECT_FALSE(fs::exists(dir_ / "t.tfm"));
  // The report comes in every run.
  EXPECT_NE(run.out.find("different heights"), std::string::npos);
}

// A ligature loop: vptovf would clear every ligature; glymix drops the one
// step the loop starts with, and vptovf then compiles silently.
TEST_F(VfOutputTest, ALigatureLoopLosesOneStepOnly) {
  const ToolResult run = Glymix(
      "(OUTPUT t (VF))\n(MAPFONT D 1 (FONTNAME DUMMY))\n"
      "(CHARACTER C a (SELECTFONT D 1) (SETCHAR C a) (CHARWD R 0.5))\n"
      "(CHARACTER C b (SELECTFONT D 1) (SETCHAR C b) (CHARWD R 0.5))\n"
      "(LIGTABLE (LABEL C a) (LIG/ C a C a) (LIG C b C b) (KRN C a R 0.1) (STOP))\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("*** Error : Infinite ligature loop starting with C a and C a;"),
            std::string::npos)
      << run.out;
  const std::string vpl = ReadFileBytes(dir_ / "t.vpl");
  EXPECT_EQ(vpl.find("(LIG/ C a C a)"), std::string::npos);
  EXPECT_NE(vpl.find("(LIG C b C b)"), std::string::npos);
  EXPECT_NE(vpl.find("(KRN C a R "), std::string::npos);
  const ToolResult vptovf = Vptovf();
  EXPECT_EQ(vptovf.status, 0);
  EXPECT_EQ(vptovf.err, "");
  ExpectVptovfFiles();
}

TEST_F(VfOutputTest, AVfFileThatCannotBeWrittenKeepsTheEarlierOne) {
  fs::create_directory(dir_ / "t.vf");  // a directory where the file goes
  WriteFileBytes(dir_ / "t.tfm", "earlier");
  const ToolResult run = Glymix(TwentyHeights(true));
  EXPECT_EQ(run.status, 2);
  // Found before anything is written: no VPL either.
  EXPECT_NE(run.out.find("*** Error : VF file t.vf is a directory: glymix does not replace it"),
            std::string::npos)
      << run.out;
  EXPECT_FALSE(fs::exists(dir_ / "t.vpl"));
  EXPECT_TRUE(fs::is_directory(dir_ / "t.vf"));
  EXPECT_EQ(ReadFileBytes(dir_ / "t.tfm"), "earlier");
  std::error_code ec;
  fs::remove_all(dir_ / "t.vf", ec);
}

}  // namespace
}  // namespace glymix_it

namespace glymix_it {
namespace {

// The virtual font installed where TeX finds it, with the commands of the
// README's "Installing the font" section, in a TEXMFHOME of its own: TeX
// and dvicopy then use it from any directory.
TEST(InstallFont, TheDocumentedStepPutsTheFontWhereTexFindsIt) {
  for (const char* tool : {"kpsewhich", "tex", "dvicopy", "vptovf"})
    if (!HaveTool(tool)) GTEST_SKIP() << "no " << tool;
  const fs::path dir = MakeTempDir("glymix-install");
  const fs::path home = dir / "texmf";
  const fs::path work = dir / "work";
  const fs::path elsewhere = dir / "elsewhere";
  fs::create_directories(work);
  fs::create_directories(elsewhere);
  WriteFileBytes(work / "hello.tbf", "(OUTPUT hello (VF))\n(MAPFONT D 0 (FONTNAME cmr10) (7TO7))\n");
  const EnvList env = {{"TEXMFHOME", home.string()}};
  ASSERT_EQ(RunTool(work, {GLYMIX_EXE, "hello"}, env).status, 0);
  // As the README writes it.
  const std::string install =
      "texmf=$(kpsewhich -var-value TEXMFHOME)\n"
      "mkdir -p \"$texmf/fonts/vf/glymix\" \"$texmf/fonts/tfm/glymix\"\n"
      "cp hello.vf \"$texmf/fonts/vf/glymix/\"\n"
      "cp hello.tfm \"$texmf/fonts/tfm/glymix/\"\n";
  const ToolResult sh = RunTool(work, {"sh", "-c", install}, env);
  ASSERT_EQ(sh.status, 0) << sh.err;
  for (const char* file : {"hello.vf", "hello.tfm"}) {
    const ToolResult found = RunTool(elsewhere, {"kpsewhich", file}, env);
    EXPECT_EQ(found.status, 0) << file;
    EXPECT_NE(found.out.find(home.string()), std::string::npos) << found.out;
  }
  WriteFileBytes(elsewhere / "t.tex", "\\font\\x=hello \\x Office affairs.\\bye\n");
  const ToolResult tex = RunTool(elsewhere, {"tex", "-interaction=nonstopmode", "t"}, env);
  EXPECT_EQ(tex.status, 0) << tex.out;
  const ToolResult copy = RunTool(elsewhere, {"dvicopy", "t.dvi", "t-real.dvi"}, env);
  EXPECT_EQ(copy.status, 0) << copy.out << copy.err;
  // The page uses the virtual font; dvicopy put cmr10's characters in its
  // place, which it can only do with the installed VF file.
  EXPECT_NE(ReadFileBytes(elsewhere / "t.dvi").find("hello"), std::string::npos);
  const std::string real = ReadFileBytes(elsewhere / "t-real.dvi");
  EXPECT_NE(real.find("cmr10"), std::string::npos);
  EXPECT_EQ(real.find("hello"), std::string::npos);
  std::error_code ec;
  if (!HasFailure()) fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace glymix_it
