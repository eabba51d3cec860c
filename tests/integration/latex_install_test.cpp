// From a MAP TABLE to a LaTeX document: glymix writes the family's .fd
// file and, with /I, installs the VF, TFM and .fd files into the user's
// TeX tree; pdflatex, run from another folder, must then typeset with the
// font (pdffonts shows the Type 1 fonts of its base fonts) and give no
// "Font shape ... undefined" warning. Every run has HOME set to a fresh
// folder, so no test touches the real TEXMFHOME. Without pdflatex the
// tests are skipped.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_files.h"
#include "tex_tools.h"

namespace fs = std::filesystem;

namespace glymix_it {
namespace {

using glymix::testing::SplitLines;

bool HasLine(const std::string& text, const std::string& line) {
  for (const std::string& l : SplitLines(text))
    if (l == line) return true;
  return false;
}

// Whether pdffonts lists the font, embedded as a subset ("ABCDEF+CMR10"),
// as a Type 1 font.
bool HasType1Font(const std::string& pdffonts, const std::string& font) {
  for (const std::string& line : SplitLines(pdffonts)) {
    const std::size_t plus = line.find('+');
    if (plus == std::string::npos || line.compare(plus + 1, font.size() + 1, font + " ") != 0)
      continue;
    const std::size_t type = line.find_first_not_of(' ', plus + 1 + font.size());
    if (type != std::string::npos && line.compare(type, 7, "Type 1 ") == 0) return true;
  }
  return false;
}

// examples/romital.tbf (cmr10 with the letters of cmti10) with another
// OUTPUT operator.
std::string Romital(const std::string& output) {
  const std::string table = ReadFileBytes(fs::path(GLYMIX_EXAMPLES_DIR) / "romital.tbf");
  std::string out = table;
  const std::string given = "(OUTPUT romital (VF))";
  const std::size_t at = out.find(given);
  if (at != std::string::npos) out.replace(at, given.size(), output);
  return out;
}

// A font of one real font's first 128 codes.
std::string OneFont(const std::string& output, const std::string& font) {
  return output + "\n(MAPFONT D 0 (FONTNAME " + font + ") (7TO7))\n";
}

class LatexInstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTool("pdflatex") || !HaveTool("kpsewhich"))
      GTEST_SKIP() << "pdflatex is not installed (Debian's texlive-latex-base)";
    // The tree is the one HOME gives: no TEXMFHOME of the caller moves it.
    ::unsetenv("TEXMFHOME");
    dir_ = MakeTempDir("glymix-latex");
    fs::create_directories(Home());
    fs::create_directories(Work());
    fs::create_directories(dir_ / "doc");
  }
  void TearDown() override { RemoveUnlessFailed(dir_, HasFailure()); }
  fs::path Home() const { return dir_ / "home"; }
  fs::path Tree() const { return Home() / "texmf"; }
  fs::path Work(const std::string& name = "work") const { return dir_ / name; }
  EnvList Env() const { return {{"HOME", Home().string()}, {"SOURCE_DATE_EPOCH", "1728291907"}}; }

  ToolResult Glymix(const fs::path& work, const std::string& name, const std::string& table,
                    const std::vector<std::string>& more = {"/I"}, const EnvList& extra = {}) {
    fs::create_directories(work);
    WriteFileBytes(work / (name + ".tbf"), table);
    std::vector<std::string> argv{GLYMIX_EXE, name};
    argv.insert(argv.end(), more.begin(), more.end());
    EnvList env = Env();
    env.insert(env.end(), extra.begin(), extra.end());
    return RunTool(work, argv, env);
  }

  // pdflatex on a document with `body`, from a folder of its own; the
  // result and its LOG.
  ToolResult Latex(const std::string& body, std::string& log) {
    WriteFileBytes(dir_ / "doc" / "doc.tex",
                   "\\documentclass{article}\n\\begin{document}\n" + body + "\n\\end{document}\n");
    const ToolResult run = RunTool(
        dir_ / "doc", {"pdflatex", "-interaction=nonstopmode", "-halt-on-error", "doc.tex"}, Env());
    log = ReadFileBytes(dir_ / "doc" / "doc.log");
    return run;
  }

  // The names of the fonts in the document's PDF file.
  std::string PdfFonts() { return RunTool(dir_ / "doc", {"pdffonts", "doc.pdf"}, Env()).out; }

  fs::path dir_;
};

TEST_F(LatexInstallTest, AnInstalledFontTypesetsInLatex) {
  const ToolResult run =
      Glymix(Work(), "romital", Romital("(OUTPUT romital (FD (ENCODING OT1) (FAMILY romital)))"));
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string tree = Tree().string();
  for (const std::string& line : std::vector<std::string>{
           "File ot1romital.fd is used for the FD of OT1/romital/m/n",
           "File romital.vf is installed as " + tree + "/fonts/vf/glymix/romital.vf",
           "File romital.tfm is installed as " + tree + "/fonts/tfm/glymix/romital.tfm",
           "File ot1romital.fd is installed as " + tree + "/tex/latex/glymix/ot1romital.fd",
           std::string("In a LaTeX document: \\usepackage[OT1]{fontenc}\\fontfamily{romital}"
                       "\\selectfont")})
    EXPECT_TRUE(HasLine(run.out, line)) << line << "\n" << run.out;
  // cmr10 and cmti10 have their map lines: no warning of the base-font check.
  EXPECT_EQ(run.out.find("Warning"), std::string::npos) << run.out;
  // The installed .fd is the one beside the VPL.
  EXPECT_EQ(ReadFileBytes(Tree() / "tex/latex/glymix/ot1romital.fd"),
            ReadFileBytes(Work() / "ot1romital.fd"));
  EXPECT_EQ(ReadFileBytes(Tree() / "fonts/vf/glymix/romital.vf"),
            ReadFileBytes(Work() / "romital.vf"));

  std::string log;
  const ToolResult latex = Latex("\\fontfamily{romital}\\selectfont Hello, World; 1917.", log);
  ASSERT_EQ(latex.status, 0) << latex.out;
  EXPECT_EQ(log.find("Font shape"), std::string::npos) << log;
  EXPECT_NE(log.find("ot1romital.fd"), std::string::npos) << log;
  if (!HaveTool("pdffonts")) GTEST_SKIP() << "no pdffonts (Debian's poppler-utils)";
  const std::string fonts = PdfFonts();
  EXPECT_TRUE(HasType1Font(fonts, "CMR10")) << fonts;
  EXPECT_TRUE(HasType1Font(fonts, "CMTI10")) << fonts;
}

TEST_F(LatexInstallTest, TwoTablesOfOneFamilyGiveOneFdWhateverTheOrder) {
  const std::string upright = OneFont("(OUTPUT glyrn (FD (FAMILY glyr)))", "cmr10");
  const std::string italic = OneFont("(OUTPUT glyrit (FD (FAMILY glyr) (SHAPE it)))", "cmti10");
  // Upright first, both in one folder.
  ASSERT_EQ(Glymix(Work("a"), "glyrn", upright).status, 0);
  ASSERT_EQ(Glymix(Work("a"), "glyrit", italic).status, 0);
  const std::string local = ReadFileBytes(Work("a") / "ot1glyr.fd");
  const std::string installed = ReadFileBytes(Tree() / "tex/latex/glymix/ot1glyr.fd");
  EXPECT_EQ(installed, local);
  EXPECT_TRUE(HasLine(local, "\\DeclareFontShape{OT1}{glyr}{m}{it}{<-> glyrit}{}")) << local;
  EXPECT_TRUE(HasLine(local, "\\DeclareFontShape{OT1}{glyr}{m}{n}{<-> glyrn}{}")) << local;

  std::string log;
  ASSERT_EQ(Latex("\\fontfamily{glyr}\\selectfont Upright \\textit{and italic}.", log).status, 0)
      << log;
  EXPECT_EQ(log.find("Font shape"), std::string::npos) << log;

  // Italic first, each in a folder of its own, into a fresh tree: the
  // installed file keeps the shape of the other folder's table.
  fs::remove_all(Home());
  fs::create_directories(Home());
  ASSERT_EQ(Glymix(Work("b"), "glyrit", italic).status, 0);
  ASSERT_EQ(Glymix(Work("c"), "glyrn", upright).status, 0);
  EXPECT_EQ(ReadFileBytes(Tree() / "tex/latex/glymix/ot1glyr.fd"), installed);
}

TEST_F(LatexInstallTest, AFontWithoutMapLineOrMetafontSourceGetsTheWarning) {
  // A TFM that TeX finds, for a font that no driver can draw.
  fs::create_directories(Tree() / "fonts/tfm/test");
  const ToolResult where = RunTool(Work(), {"kpsewhich", "cmr10.tfm"}, Env());
  ASSERT_EQ(where.status, 0);
  fs::copy_file(SplitLines(where.out).at(0), Tree() / "fonts/tfm/test/nomapx.tfm");
  const ToolResult run = Glymix(Work(), "t", OneFont("(OUTPUT t (VF))", "nomapx"), {});
  EXPECT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> lines = SplitLines(run.out);
  const auto at = std::find(lines.begin(), lines.end(),
                            "*** Warning : The drivers cannot draw font D 0 (nomapx): it has");
  ASSERT_NE(at, lines.end()) << run.out;
  ASSERT_LT(at + 3, lines.end());
  EXPECT_EQ(at[1].rfind("              no line in /", 0), 0u) << at[1];
  EXPECT_NE(at[1].find("pdftex.map"), std::string::npos) << at[1];
  EXPECT_EQ(at[2], "              and no METAFONT source; add a line for nomapx to a map file");
  EXPECT_NE(ReadFileBytes(Work() / "t.log").find("cannot draw font D 0 (nomapx)"),
            std::string::npos);
}

TEST_F(LatexInstallTest, NothingIsInstalledWhenTheTreeHasAnFdThatIsNotGlymixs) {
  const std::string foreign = "\\DeclareFontFamily{OT1}{romital}{}\n";
  const fs::path fd = Tree() / "tex/latex/glymix/ot1romital.fd";
  fs::create_directories(fd.parent_path());
  WriteFileBytes(fd, foreign);
  const ToolResult run = Glymix(Work(), "romital", Romital("(OUTPUT romital (FD))"));
  EXPECT_EQ(run.status, 2) << run.out;
  EXPECT_TRUE(HasLine(run.out, "            " + fd.string() + " wherever TeX finds it first;"))
      << run.out;
  EXPECT_TRUE(
      HasLine(run.out, "*** Error : The font is not installed: its .fd file was not written"))
      << run.out;
  EXPECT_FALSE(fs::exists(Tree() / "fonts"));
  EXPECT_EQ(ReadFileBytes(fd), foreign);
  // The run's VPL, VF and TFM files are there.
  for (const char* name : {"romital.vpl", "romital.vf", "romital.tfm"})
    EXPECT_TRUE(fs::exists(Work() / name)) << name;
}

TEST_F(LatexInstallTest, APlaceInTheTreeTakenByAFolderStopsTheRunBeforeItWrites) {
  // The TFM file's place is taken by a folder: like every output that is
  // no regular file, a severe error before anything is written.
  const fs::path taken = Tree() / "fonts/tfm/glymix/romital.tfm";
  fs::create_directories(taken);
  const ToolResult run = Glymix(Work(), "romital", Romital("(OUTPUT romital (FD))"));
  EXPECT_EQ(run.status, 2) << run.out;
  EXPECT_TRUE(HasLine(run.out, "*** Error : INSTALL file " + taken.string() +
                                   " is a directory: glymix does not replace it"))
      << run.out;
  EXPECT_TRUE(HasLine(run.out, "*** Error : The font is not installed: the run wrote no font"))
      << run.out;
  EXPECT_FALSE(fs::exists(Tree() / "fonts/vf"));
  EXPECT_FALSE(fs::exists(Tree() / "tex"));
  EXPECT_TRUE(fs::is_empty(taken));
  EXPECT_FALSE(fs::exists(Work() / "romital.vpl"));
}

TEST_F(LatexInstallTest, AnFdBesideTheVplThatIsNotGlymixsIsKept) {
  const std::string foreign = "\\DeclareFontFamily{OT1}{romital}{}\n";
  WriteFileBytes(Work() / "ot1romital.fd", foreign);
  const ToolResult plain = Glymix(Work(), "romital", Romital("(OUTPUT romital (FD))"), {});
  EXPECT_EQ(plain.status, 1) << plain.out;
  EXPECT_TRUE(
      HasLine(plain.out, "*** Error : File ot1romital.fd was not written by glymix: it is kept"))
      << plain.out;
  EXPECT_EQ(ReadFileBytes(Work() / "ot1romital.fd"), foreign);
  // With /I nothing is installed.
  const ToolResult install = Glymix(Work(), "romital", Romital("(OUTPUT romital (FD))"));
  EXPECT_EQ(install.status, 2) << install.out;
  EXPECT_TRUE(
      HasLine(install.out, "*** Error : The font is not installed: its .fd file was not written"))
      << install.out;
  EXPECT_FALSE(fs::exists(Tree()));
}

TEST_F(LatexInstallTest, AFamilyWhoseFdFileTexFindsElsewhereGetsNoFdFile) {
  // ot1cmr.fd is LaTeX's own: glymix's would take its place for every
  // document of the folder, or of the user with /I.
  const ToolResult where = RunTool(Work(), {"kpsewhich", "ot1cmr.fd"}, Env());
  if (where.status != 0) GTEST_SKIP() << "TeX's search finds no ot1cmr.fd";
  const std::string table = OneFont("(OUTPUT glyrn (FD (FAMILY cmr)))", "cmr10");
  const ToolResult plain = Glymix(Work(), "glyrn", table, {});
  EXPECT_EQ(plain.status, 1) << plain.out;
  const std::vector<std::string> lines = SplitLines(plain.out);
  const auto at = std::find(lines.begin(), lines.end(),
                            "*** Error : The .fd file of OT1/cmr/m/n would take the place of");
  ASSERT_NE(at, lines.end()) << plain.out;
  ASSERT_LT(at + 2, lines.end());
  EXPECT_EQ(at[1], "            " + SplitLines(where.out).at(0) + " wherever TeX finds it first;");
  EXPECT_FALSE(fs::exists(Work() / "ot1cmr.fd"));
  const ToolResult install = Glymix(Work(), "glyrn", table);
  EXPECT_EQ(install.status, 2) << install.out;
  EXPECT_FALSE(fs::exists(Tree()));
}

TEST_F(LatexInstallTest, WithoutFdTheVfAndTfmFilesAreInstalledAndTheFileListRenewed) {
  if (!HaveTool("mktexlsr")) GTEST_SKIP() << "no mktexlsr";
  fs::create_directories(Tree());
  WriteFileBytes(Tree() / "ls-R", "");
  ASSERT_EQ(RunTool(Work(), {"mktexlsr", Tree().string()}, Env()).status, 0);
  const ToolResult run = Glymix(Work(), "romital", Romital("(OUTPUT romital)"), {"--install"});
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(fs::exists(Tree() / "fonts/vf/glymix/romital.vf"));
  EXPECT_TRUE(fs::exists(Tree() / "fonts/tfm/glymix/romital.tfm"));
  EXPECT_FALSE(fs::exists(Tree() / "tex"));
  EXPECT_TRUE(HasLine(run.out, "The file list " + Tree().string() + "/ls-R is renewed (mktexlsr)"))
      << run.out;
  EXPECT_TRUE(HasLine(run.out, "In a TeX document: \\font\\glymixfont=romital \\glymixfont"))
      << run.out;
  const std::string lsR = ReadFileBytes(Tree() / "ls-R");
  EXPECT_NE(lsR.find("romital.vf"), std::string::npos) << lsR;
  // TeX's search finds the installed font through the file list.
  const ToolResult found = RunTool(dir_ / "doc", {"kpsewhich", "romital.vf"}, Env());
  EXPECT_EQ(SplitLines(found.out),
            std::vector<std::string>{(Tree() / "fonts/vf/glymix/romital.vf").string()});
}

TEST_F(LatexInstallTest, TheFdFileIsAnOutputOfTheRun) {
  // The LOG named as the .fd file: a severe error before anything is written.
  const ToolResult run =
      Glymix(Work(), "romital", Romital("(OUTPUT romital (FD))"), {"/L:ot1romital.fd"});
  EXPECT_EQ(run.status, 2) << run.out;
  EXPECT_TRUE(HasLine(run.out, "*** Error : FD file ot1romital.fd is the LOG file of this run"))
      << run.out;
  EXPECT_FALSE(fs::exists(Work() / "romital.vpl"));
  EXPECT_FALSE(fs::exists(Tree()));

  // Its name follows TeX's openout_any rule for the names a table gives.
  const std::string absolute = (Work() / "abs").string();
  const ToolResult refused =
      Glymix(Work(), "abs", OneFont("(OUTPUT " + absolute + " (FD))", "cmr10"), {},
             {{"openout_any", "p"}});
  EXPECT_EQ(refused.status, 2) << refused.out;
  EXPECT_TRUE(
      HasLine(refused.out, "*** Error : FD file " + (Work() / "ot1abs.fd").string() +
                               " is not written: openout_any = p forbids an absolute file name"))
      << refused.out;
  EXPECT_FALSE(fs::exists(Work() / "ot1abs.fd"));
}

}  // namespace
}  // namespace glymix_it
