// Codes by glyph name through the names a font has in the TeX tree:
// ptmr8r (Times of texlive-fonts-recommended) through the encoding of its
// line in pdftex.map (8r.enc), ptmr8t, a virtual font, through its base
// font's. vptovf must take the VPL silently; vftovp shows the codes set.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "font_file.h"
#include "tex_tools.h"

namespace fs = std::filesystem;

namespace glymix_it {
namespace {

class GlyphNamesRun : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"vptovf", "vftovp", "kpsewhich"})
      if (!HaveTool(tool)) GTEST_SKIP() << "no " << tool;
    dir_ = MakeTempDir("glymix-names");
    for (const char* file : {"ptmr8r.tfm", "ptmr8t.vf", "8r.enc"})
      if (RunTool(dir_, {"kpsewhich", file}).out.empty())
        GTEST_SKIP() << "no " << file << " (texlive-fonts-recommended)";
  }
  void TearDown() override { RemoveUnlessFailed(dir_, HasFailure()); }
  // Runs glymix on the table, then vptovf and vftovp on its VPL; vptovf
  // may round heights only where glymix announced it.
  FontFile Build(const std::string& table, bool rounds = false) {
    WriteFileBytes(dir_ / "t.tbf", table);
    glymix_ = RunTool(dir_, {GLYMIX_EXE, "t"}, {{"SOURCE_DATE_EPOCH", "1728291907"}});
    log_ = ReadFileBytes(dir_ / "t.log");
    const ToolResult vptovf = RunTool(dir_, {"vptovf", "t.vpl", "t.vf", "t.tfm"});
    EXPECT_EQ(vptovf.status, 0);
    const std::string said = vptovf.out + vptovf.err;
    if (rounds && said.rfind("I had to round some heights", 0) == 0)
      EXPECT_TRUE(Logged("vptovf rounds some heights")) << log_;
    else
      EXPECT_EQ(said, "") << "vptovf printed";
    const ToolResult vftovp = RunTool(dir_, {"vftovp", "t.vf", "t.tfm", "back.vpl"});
    EXPECT_EQ(vftovp.status, 0) << vftovp.err;
    return ReadFontFile(ReadFileBytes(dir_ / "back.vpl"));
  }
  std::string Path(const std::string& name, const std::string& format) {
    const std::string out = RunTool(dir_, {"kpsewhich", "-format=" + format, name}).out;
    return out.substr(0, out.find('\n'));
  }
  // Whether the run's LOG holds `text`.
  bool Logged(const std::string& text) const { return log_.find(text) != std::string::npos; }
  // The one glyph code `code` of the virtual font sets, as "font code".
  static std::string SetBy(const FontFile& f, int code) {
    const CharInfo& c = f.chars[static_cast<std::size_t>(code)];
    if (!c.present || c.map.size() != 1 || c.map[0].kind != GlyphCommand::SetChar) return "";
    return c.map[0].font + " " + std::to_string(c.map[0].code);
  }

  fs::path dir_;
  ToolResult glymix_;
  std::string log_;
};

TEST_F(GlyphNamesRun, TimesNamesComeFromItsLineInTheMapFile) {
  const FontFile f = Build(
      "(OUTPUT t)\n(MAPFONT D 0 (FONTNAME ptmr8r))\n"
      "(CHARACTER C A (SELECTFONT D 0) (SETCHAR N Lslash))\n"
      "(CHARACTER C B (SELECTFONT D 0) (SETCHAR N section))\n"
      "(CHARACTER C C (SELECTFONT D 0) (SETCHAR N quotesinglbase))\n"
      "(CHARACTER C D (SELECTFONT D 0) (SETCHAR N fi))\n"
      "(CHARACTER C E (DVI (SELECTFONT D 0) (SETCHAR N bullet)))\n"
      "(CHARACTERS C 0 C 9 (SELECTFONT D 0) (SETCHAR N zero))\n");
  EXPECT_EQ(glymix_.status, 0) << glymix_.out;
  EXPECT_TRUE(Logged("Glyph names of font D 0 (ptmr8r): " + Path("8r.enc", "enc files"))) << log_;
  EXPECT_TRUE(Logged("(the encoding of its line in " + Path("pdftex.map", "map") + ")")) << log_;
  // The codes of these names in 8r.enc.
  EXPECT_EQ(SetBy(f, 'A'), "ptmr8r 6");
  EXPECT_EQ(SetBy(f, 'B'), "ptmr8r 167");
  EXPECT_EQ(SetBy(f, 'C'), "ptmr8r 130");
  EXPECT_EQ(SetBy(f, 'D'), "ptmr8r 2");
  EXPECT_EQ(SetBy(f, 'E'), "ptmr8r 149");
  for (int d = 0; d < 10; ++d) EXPECT_EQ(SetBy(f, '0' + d), "ptmr8r " + std::to_string(48 + d));
}

TEST_F(GlyphNamesRun, AVirtualFontTakesItsBaseFontsNames) {
  const FontFile f = Build(
      "(OUTPUT t (ENCODING ec.enc))\n(MAPFONT D 0 (FONTNAME ptmr8t))\n"
      "(CHARACTER N A (SELECTFONT D 0) (SETCHAR N section))\n"
      "(CHARACTER N B (SELECTFONT D 0) (SETCHAR N Lslash))\n");
  EXPECT_EQ(glymix_.status, 0) << glymix_.out;
  EXPECT_TRUE(Logged("Glyph names of font D 0 (ptmr8t): " + Path("ptmr8t.vf", "vf"))) << log_;
  // ptmr8t is in T1: section and Lslash at their EC codes.
  EXPECT_EQ(SetBy(f, 'A'), "ptmr8t 159");
  EXPECT_EQ(SetBy(f, 'B'), "ptmr8t 138");
  EXPECT_EQ(f.codingScheme, "EXTENDED TEX FONT ENCODING - LATIN");
}

TEST_F(GlyphNamesRun, ANameTheFontLacksIsAnErrorThatNamesTheEncoding) {
  Build("(OUTPUT t)\n(MAPFONT D 0 (FONTNAME ptmr8r))\n"
        "(CHARACTER C A (SELECTFONT D 0) (SETCHAR N nosuchglyph))\n"
        "(CHARACTER C B (SELECTFONT D 0) (SETCHAR N A))\n");
  EXPECT_EQ(glymix_.status, 1);
  EXPECT_TRUE(Logged("*** Error : Glyph name nosuchglyph is not in the encoding " +
                     Path("8r.enc", "enc files") + " of font D 0")) << log_;
}

// BYNAME fills the free codes of OUTPUT's ENCODING font by font, in the
// order of the fonts: cmti10 first, and cmr10 where cmti10 lacks a name
// (cmti10 has a sterling where cmr10 has its dollar).
TEST_F(GlyphNamesRun, ByNameTakesTheFontsInTheirOrder) {
  const FontFile f = Build(
      "(OUTPUT t (ENCODING ec.enc))\n(MAPFONT D 0 (FONTNAME cmti10) (BYNAME))\n"
      "(MAPFONT D 1 (FONTNAME cmr10) (BYNAME))\n(CHARACTER N B (SELECTFONT D 1) (SETCHAR C B))\n",
      true);
  EXPECT_EQ(glymix_.status, 0) << glymix_.out;
  EXPECT_EQ(SetBy(f, 'A'), "cmti10 65");
  EXPECT_EQ(SetBy(f, 'B'), "cmr10 66");    // the table's own CHARACTER
  EXPECT_EQ(SetBy(f, 044), "cmr10 36");    // dollar
  EXPECT_EQ(SetBy(f, 0277), "cmti10 36");  // sterling
  EXPECT_EQ(SetBy(f, 0237), "");           // section: neither font has it
  EXPECT_TRUE(Logged("section (O 237)")) << "the left-empty block";
}

TEST_F(GlyphNamesRun, ByNameWithoutTheVirtualFontsEncodingMapsNothing) {
  Build("(OUTPUT t)\n(MAPFONT D 0 (FONTNAME cmr10) (BYNAME))\n"
        "(CHARACTER C A (SELECTFONT D 0) (SETCHAR C A))\n");
  EXPECT_EQ(glymix_.status, 1);
  EXPECT_TRUE(Logged("*** Error : BYNAME of font D 0 maps nothing:\r\n"
                     "            the virtual font has no ENCODING in OUTPUT")) << log_;
}

TEST_F(GlyphNamesRun, ComposeWithoutTheVirtualFontsEncodingComposesNothing) {
  Build("(OUTPUT t (COMPOSE))\n(MAPFONT D 0 (FONTNAME cmr10))\n"
        "(CHARACTER C A (SELECTFONT D 0) (SETCHAR C A))\n");
  EXPECT_EQ(glymix_.status, 1);
  EXPECT_TRUE(Logged("*** Error : COMPOSE composes nothing: OUTPUT has no ENCODING")) << log_;
}

// An ACCENT by name is a glyph of the accent's font: cmr10's acute by its
// AFM names; a name the font lacks leaves the ACCENT out.
TEST_F(GlyphNamesRun, AccentsByNameAreGlyphsOfTheirFont) {
  const FontFile f = Build(
      "(OUTPUT t)\n(SAVETABLE s)\n(MAPFONT D 0 (FONTNAME cmr10))\n"
      "(CHARACTER O 351 (SELECTFONT D 0) (SETCHAR N e) (ACCENT N acute))\n"
      "(CHARACTER O 200 (SELECTFONT D 0) (SETCHAR C A) (ACCENT N nosuch))\n");
  EXPECT_EQ(glymix_.status, 1);
  const CharInfo& e = f.chars[0351];
  std::vector<int> set;  // the glyphs set: the accent (pushed), then the letter
  for (const GlyphCommand& c : e.map)
    if (c.kind == GlyphCommand::SetChar) set.push_back(c.code);
  EXPECT_EQ(set, (std::vector<int>{023, 'e'}));
  EXPECT_EQ(SetBy(f, 0200), "cmr10 65");
  EXPECT_TRUE(Logged("Glyph name nosuch is not in the encoding " +
                     Path("cmr10.afm", "afm") + " of font D 0")) << log_;
  EXPECT_TRUE(Logged("ACCENT is left out")) << log_;
  EXPECT_NE(ReadFileBytes(dir_ / "s.tbf").find("(ACCENT N acute)"), std::string::npos);
}

// OUTPUT's ENCODING tells the .fd file the font's LaTeX encoding: ec.enc is T1.
TEST_F(GlyphNamesRun, TheFdFileOfAnEcFontIsT1) {
  Build("(OUTPUT t (ENCODING ec.enc) (FD (FAMILY x)))\n"
        "(MAPFONT D 0 (FONTNAME cmr10) (BYNAME))\n",
        true);
  EXPECT_EQ(glymix_.status, 0) << glymix_.out;
  const std::string fd = ReadFileBytes(dir_ / "t1x.fd");
  EXPECT_NE(fd.find("\\DeclareFontFamily{T1}{x}"), std::string::npos) << fd;
}

// The saved table keeps the names and the encodings: run on it, glymix
// writes the same VPL again.
TEST_F(GlyphNamesRun, TheSavedTableReadsBackToTheSameVpl) {
  Build("(OUTPUT t (ENCODING ec.enc))\n(SAVETABLE s)\n"
        "(MAPFONT D 0 (FONTNAME cmr10) (BYNAME))\n"
        "(MAPFONT D 1 (FONTNAME cmmi10))\n(MAPFONT D 2 (FONTNAME ptmr8r) (ENCODING 8r.enc))\n"
        "(CHARACTERS N zero N nine (SELECTFONT D 1) (SETCHAR N zerooldstyle))\n"
        "(CHARACTER N section (SELECTFONT D 2) (SETCHAR N section) (TFMFONT D 2)"
        " (TFMCHAR N section))\n"
        "(CHARACTER N Lslash (DVI (SELECTFONT D 2) (SETCHAR N Lslash) (SETCHAR N bullet)))\n"
        "(DISCARDCHAR (SELECTFONT D 1) (SETCHAR N alpha))\n"
        "(LIGTABLE (LABEL N A) (KRN N V R -0.1) (STOP))\n",
        true);
  EXPECT_EQ(glymix_.status, 0) << glymix_.out;
  const std::string first = ReadFileBytes(dir_ / "t.vpl");
  const std::string saved = ReadFileBytes(dir_ / "s.tbf");
  for (const char* kept : {"(ENCODING ec.enc)", "(ENCODING 8r.enc)", "(BYNAME)",
                           "(SETCHAR N section)", "(TFMCHAR N section)", "(SETCHAR N bullet)",
                           "(SETCHAR N alpha)", "(LABEL N A)", "(CHARACTER N ffi"})
    EXPECT_NE(saved.find(kept), std::string::npos) << kept << " is not in the saved table";
  fs::rename(dir_ / "t.vpl", dir_ / "first.vpl");
  const ToolResult again = RunTool(dir_, {GLYMIX_EXE, "s"}, {{"SOURCE_DATE_EPOCH", "1728291907"}});
  EXPECT_EQ(again.status, 0) << again.out;
  EXPECT_TRUE(ReadFileBytes(dir_ / "t.vpl") == first) << "the VPLs differ";
}

// The T1 font of examples/t1cmr.tbf in LaTeX: \\'e is T1's code 233, which
// COMPOSE made of cmr10's e and acute; in the DVI file that dvicopy makes
// of it, each accented letter is the same glyphs at the same places as
// LaTeX's OT1 cmr10 sets with TeX's \\accent.
TEST_F(GlyphNamesRun, LatexTypesetsTheComposedLettersOfT1AsTexsAccent) {
  for (const char* tool : {"latex", "dvicopy", "dvitype"})
    if (!HaveTool(tool)) GTEST_SKIP() << "no " << tool;
  WriteFileBytes(dir_ / "t1cmr.tbf", ReadFileBytes(fs::path(GLYMIX_EXAMPLES_DIR) / "t1cmr.tbf"));
  const ToolResult run = RunTool(dir_, {GLYMIX_EXE, "t1cmr"}, {{"SOURCE_DATE_EPOCH", "1728291907"}});
  ASSERT_EQ(run.status, 0) << run.out;
  const ToolResult vptovf = RunTool(dir_, {"vptovf", "t1cmr.vpl", "v.vf", "v.tfm"});
  EXPECT_EQ(vptovf.out + vptovf.err, "") << "vptovf printed";
  const std::string words = "\\'e \\'E \\v{S} \\H{o} \\^a \\'\\i";
  auto typeset = [&](const std::string& name, bool t1) {
    std::string doc = "\\documentclass{article}\n";
    if (t1)
      doc += "\\usepackage[T1]{fontenc}\n\\DeclareFontFamily{T1}{t1cmr}{}\n"
             "\\DeclareFontShape{T1}{t1cmr}{m}{n}{<-> t1cmr}{}\n\\renewcommand{\\rmdefault}{t1cmr}\n";
    doc += "\\pagestyle{empty}\\tracinglostchars=2\n\\begin{document}\n" + words +
           "\n\\end{document}\n";
    WriteFileBytes(dir_ / (name + ".tex"), doc);
    const EnvList env = {{"TEXFONTS", dir_.string() + ":"}, {"VFFONTS", dir_.string() + ":"}};
    const ToolResult tex = RunTool(dir_, {"latex", "-interaction=nonstopmode", name + ".tex"}, env);
    EXPECT_EQ(tex.status, 0) << tex.out;
    EXPECT_EQ(ReadFileBytes(dir_ / (name + ".log")).find("Missing character"), std::string::npos);
    RunTool(dir_, {"dvicopy", name + ".dvi", name + "-copy.dvi"}, env);
    const ToolResult listing = RunTool(dir_, {"dvitype", name + "-copy.dvi"}, env);
    return ReadDvitypeListing(listing.out);
  };
  const std::vector<DviGlyph> t1 = typeset("t1", true);
  const std::vector<DviGlyph> ot1 = typeset("ot1", false);
  // Accent and letter, as pairs, with the accent's place from the letter's.
  auto pairs = [](const std::vector<DviGlyph>& g) {
    std::vector<std::string> out;
    for (std::size_t k = 0; k + 1 < g.size(); k += 2)
      out.push_back(g[k].font + " " + std::to_string(g[k].code) + " over " +
                    std::to_string(g[k + 1].code) + " at " + std::to_string(g[k].h - g[k + 1].h) +
                    "," + std::to_string(g[k].v - g[k + 1].v));
    return out;
  };
  ASSERT_EQ(t1.size(), 12u);
  EXPECT_EQ(pairs(t1), pairs(ot1));
  EXPECT_EQ(t1[0].code, 023);  // acute
  EXPECT_EQ(t1[1].code, 'e');
}

}  // namespace
}  // namespace glymix_it
