// Composite characters judged by TeX: the same accented letters set once
// with TeX's \accent in the real fonts and once from glymix's virtual
// font (expanded by dvicopy) must put every glyph at the same DVI
// position (dvitype), and give the same boxes. The composites kern as
// their bases do, vptovf takes the VPL silently, and the saved table
// reads back to the same VPL.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_files.h"
#include "tex_tools.h"

namespace fs = std::filesystem;

namespace glymix_it {
namespace {

using glymix::testing::SplitLines;

// The component fonts of the table, slot by slot, and how TeX loads them.
struct Font {
  const char* tfm;
  const char* texName;  // \font\<texName>=...
  const char* texSpec;
  const char* mapFont;  // the MAPFONT's sub-lists
};
const Font kFonts[] = {
    {"cmr10", "fa", "cmr10", "(FONTNAME cmr10)"},
    {"cmti10", "fb", "cmti10", "(FONTNAME cmti10)"},
    {"cmbx10", "fc", "cmbx10", "(FONTNAME cmbx10)"},
    {"ecrm1000", "fd", "ecrm1000", "(FONTNAME ecrm1000)"},
    // 12pt is 1.2 times the virtual font's 10pt, which a fix_word holds
    // only to 786431sp: the size the DVI drivers give the font.
    {"cmr10", "fe", "cmr10 at 786431sp", "(FONTNAME cmr10) (FONTAT R 12)"},
};

struct Case {
  int baseFont, base;
  int accentFont, accent;
  bool below;
};
// Letters and accents of cmr10, cmti10 (slanted), cmbx10 and ecrm1000,
// accents of another font, and a font used at 12pt. The cedillas sit
// under letters as high as their font's x-height, where \accent does not
// move them either.
const Case kCases[] = {
    {0, 'e', 0, 023, false},  {0, 'A', 0, 0177, false}, {0, 'O', 0, 023, false},
    {0, 'a', 0, 024, false},  {0, 'n', 0, 0176, false}, {0, 020, 0, 0136, false},
    {0, 'c', 0, 030, true},   {1, 'e', 1, 023, false},  {1, 'E', 1, 022, false},
    {1, 020, 1, 0136, false}, {1, 'A', 1, 0177, false}, {2, 'o', 2, 0177, false},
    {2, 'U', 2, 0177, false}, {2, 'e', 2, 022, false},  {3, 'e', 3, 01, false},
    {3, 'A', 3, 04, false},   {3, 'S', 3, 07, false},   {3, 'c', 3, 013, true},
    {3, 'Z', 3, 012, false},  {0, 'E', 1, 023, false},  {1, 'e', 0, 023, false},
    {2, 'a', 3, 02, false},   {4, 'e', 4, 023, false},  {4, 'A', 0, 0177, false},
};
constexpr int kFirstCode = 0200;
// Plain characters of cmr10 for the kerns: T, V, A, e, f, l and the fl ligature.
const int kPlain[] = {'T', 'V', 'A', 'e', 'f', 'l', 015};
// An l with an acute: f must not form its fl ligature with it.
constexpr int kLacute = 0210;

std::string Octal(int code) {
  std::ostringstream s;
  s << "O " << std::oct << code;
  return s.str();
}

// The cases go into fonts of eight composites each: a TFM file holds 15
// different heights, and a font with more would have vptovf round them.
constexpr std::size_t kGroup = 8;
constexpr std::size_t kGroups = (std::size(kCases) + kGroup - 1) / kGroup;

std::string FontName(std::size_t group) { return "accents" + std::to_string(group); }

std::string MapFonts() {
  std::string t;
  for (std::size_t i = 0; i < std::size(kFonts); ++i)
    t += "(MAPFONT D " + std::to_string(i) + " " + kFonts[i].mapFont + ")\n";
  return t;
}

std::string Table(std::size_t group) {
  std::string t = "(OUTPUT " + FontName(group) + " (VF))\n(SAVETABLE saved" +
                  std::to_string(group) + ")\n" + MapFonts();
  // One font in units of 1000 per design size: its moves are written in
  // them, and vptovf divides them by 1000 before the drivers scale them.
  if (group == 1) t += "(HEADER (DESIGNUNITS R 1000))\n";
  for (std::size_t i = group * kGroup; i < std::min(std::size(kCases), (group + 1) * kGroup); ++i) {
    const Case& k = kCases[i];
    t += "(CHARACTER " + Octal(kFirstCode + static_cast<int>(i)) + " (SELECTFONT D " +
         std::to_string(k.baseFont) + ") (SETCHAR " + Octal(k.base) + ") (" +
         (k.below ? "BELOWACCENT " : "ACCENT ") + Octal(k.accent) + " D " +
         std::to_string(k.accentFont) + "))\n";
  }
  return t;
}

// The plain characters and three composites for the kerns and ligatures.
constexpr int kEacute = 0351, kAdieresis = 0304;
std::string KernTable() {
  std::string t = "(OUTPUT kerns (VF))\n" + MapFonts();
  for (int c : kPlain)
    t += "(CHARACTER " + Octal(c) + " (SELECTFONT D 0) (SETCHAR " + Octal(c) + "))\n";
  t += "(CHARACTER " + Octal(kEacute) + " (SELECTFONT D 0) (SETCHAR C e) (ACCENT O 23))\n";
  t += "(CHARACTER " + Octal(kAdieresis) + " (SELECTFONT D 0) (SETCHAR C A) (ACCENT O 177))\n";
  t += "(CHARACTER " + Octal(kLacute) + " (SELECTFONT D 0) (SETCHAR C l) (ACCENT O 23))\n";
  return t;
}

std::string Preamble() {
  std::string t;
  for (const Font& f : kFonts) t += std::string("\\font\\") + f.texName + "=" + f.texSpec + "\n";
  for (std::size_t g = 0; g < kGroups; ++g)
    t += "\\font\\V" + std::string(1, static_cast<char>('a' + g)) + "=" + FontName(g) + "\n";
  t += "\\font\\K=kerns\n"
       "\\nopagenumbers\\parindent0pt\\baselineskip24pt\\lineskiplimit-100pt\n";
  return t;
}

// One line per case: the box written to the log, then set.
std::string Line(const std::string& content) {
  return "\\setbox0\\hbox{" + content +
         "}\\immediate\\write-1{BOX \\the\\wd0\\space\\the\\ht0\\space\\the\\dp0}\\box0\n";
}

std::string RealDocument() {
  std::string t = Preamble();
  for (const Case& k : kCases)
    t += Line(std::string("\\") + kFonts[k.accentFont].texName + "\\accent" +
              std::to_string(k.accent) + " \\" + kFonts[k.baseFont].texName + "\\char" +
              std::to_string(k.base) + " ");
  return t + "\\end\n";
}

std::string VirtualDocument() {
  std::string t = Preamble();
  for (std::size_t i = 0; i < std::size(kCases); ++i)
    t += Line("\\V" + std::string(1, static_cast<char>('a' + i / kGroup)) + "\\char" +
              std::to_string(kFirstCode + static_cast<int>(i)) + " ");
  return t + "\\end\n";
}

std::vector<std::string> BoxLines(const std::string& log) {
  std::vector<std::string> boxes;
  for (const std::string& l : SplitLines(log))
    if (l.rfind("BOX ", 0) == 0) boxes.push_back(l);
  return boxes;
}

class AccentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"tex", "dvicopy", "dvitype", "vptovf"})
      if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    dir_ = MakeTempDir("glymix-accents");
  }
  void TearDown() override { RemoveUnlessFailed(dir_, HasFailure()); }
  EnvList Env() const {
    const std::string here = dir_.string() + ":";
    return {{"TEXFONTS", here}, {"VFFONTS", here}, {"SOURCE_DATE_EPOCH", "1728291907"}};
  }
  ToolResult Glymix(const fs::path& dir, const std::string& table) {
    return RunTool(dir, {GLYMIX_EXE, table}, Env());
  }
  void Build(const std::string& name, const std::string& table) {
    WriteFileBytes(dir_ / (name + ".tbf"), table);
    const ToolResult run = Glymix(dir_, name);
    ASSERT_EQ(run.status, 0) << run.out;
  }
  void BuildFonts() {
    for (std::size_t g = 0; g < kGroups; ++g) ASSERT_NO_FATAL_FAILURE(Build(FontName(g), Table(g)));
    ASSERT_NO_FATAL_FAILURE(Build("kerns", KernTable()));
  }
  // Sets a document; the glyphs where dvitype finds them (after dvicopy
  // has put the virtual font's glyphs in their place) and the BOX lines.
  void Set(const std::string& name, const std::string& text, std::vector<DviGlyph>& glyphs,
           std::vector<std::string>& boxes) {
    WriteFileBytes(dir_ / (name + ".tex"), text);
    const ToolResult tex = RunTool(dir_, {"tex", "-interaction=nonstopmode", name}, Env());
    ASSERT_EQ(tex.status, 0) << tex.out;
    const ToolResult copy =
        RunTool(dir_, {"dvicopy", name + ".dvi", name + "-copy.dvi"}, Env());
    ASSERT_EQ(copy.status, 0) << copy.out << copy.err;
    const ToolResult type =
        RunTool(dir_, {"dvitype", "-output-level=4", name + "-copy.dvi"}, Env());
    ASSERT_EQ(type.status, 0) << type.err;
    glyphs = ReadDvitypeListing(type.out);
    boxes = BoxLines(ReadFileBytes(dir_ / (name + ".log")));
  }

  fs::path dir_;
};

TEST_F(AccentTest, VirtualFontSetsEveryGlyphWhereTexAccentSetsIt) {
  ASSERT_NO_FATAL_FAILURE(BuildFonts());
  std::vector<DviGlyph> real, virt;
  std::vector<std::string> realBoxes, virtBoxes;
  ASSERT_NO_FATAL_FAILURE(Set("real", RealDocument(), real, realBoxes));
  ASSERT_NO_FATAL_FAILURE(Set("virtual", VirtualDocument(), virt, virtBoxes));
  ASSERT_EQ(real.size(), 2 * std::size(kCases));
  ASSERT_EQ(virt.size(), real.size());
  for (std::size_t i = 0; i < real.size(); ++i)
    EXPECT_EQ(Describe(virt[i]), Describe(real[i]))
        << "glyph " << i % 2 << " of case " << i / 2 << " (code " << Octal(kFirstCode + i / 2)
        << ")";
  ASSERT_EQ(realBoxes.size(), std::size(kCases));
  ASSERT_EQ(virtBoxes.size(), realBoxes.size());
  for (std::size_t i = 0; i < realBoxes.size(); ++i)
    EXPECT_EQ(virtBoxes[i], realBoxes[i]) << "width, height, depth of case " << i;
}

// The glyph that each line sets last, and where it stands; a line's
// glyphs lie within 12pt of its baseline, 24pt from the next.
std::vector<DviGlyph> LastGlyphs(const std::vector<DviGlyph>& glyphs) {
  constexpr long kHalfLine = 12L * 65536;
  std::vector<DviGlyph> last;
  long line = 0;
  for (const DviGlyph& g : glyphs) {
    const long here = (g.v + kHalfLine) / (2 * kHalfLine);
    if (last.empty() || here != line) last.push_back(g);
    else last.back() = g;
    line = here;
  }
  return last;
}

TEST_F(AccentTest, CompositesKernAsTheirBasesOnBothSides) {
  ASSERT_NO_FATAL_FAILURE(BuildFonts());
  // Each pair of lines: with the base, then with the composite. The last
  // glyph of each line (the base, or the letter after it) stands alike,
  // and the lines are as wide.
  const std::string e = "\\char" + std::to_string(kEacute) + " ";
  const std::string ae = "\\char" + std::to_string(kAdieresis) + " ";
  const std::string doc = Preamble() + "\\K\n" + Line("Te") + Line("T" + e) + Line("AV") +
                          Line(ae + "V") + Line("TA") + Line("T" + ae) + Line("T{}e") + "\\end\n";
  std::vector<DviGlyph> glyphs;
  std::vector<std::string> boxes;
  ASSERT_NO_FATAL_FAILURE(Set("kernlines", doc, glyphs, boxes));
  const std::vector<DviGlyph> last = LastGlyphs(glyphs);
  ASSERT_EQ(last.size(), 7u);
  ASSERT_EQ(boxes.size(), 7u);
  for (std::size_t i = 0; i + 1 < last.size(); i += 2) {
    EXPECT_EQ(last[i + 1].h, last[i].h) << "line pair " << i / 2;
    EXPECT_EQ(last[i + 1].code, last[i].code) << "line pair " << i / 2;
    EXPECT_EQ(boxes[i + 1].substr(0, boxes[i + 1].find('t', 4)),
              boxes[i].substr(0, boxes[i].find('t', 4)))
        << "widths of line pair " << i / 2;
  }
  // The kerns are there at all: T and e apart are set wider.
  EXPECT_NE(last[6].h, last[0].h);
}

TEST_F(AccentTest, NoLigatureTakesACompositeOnItsRight) {
  ASSERT_NO_FATAL_FAILURE(BuildFonts());
  const std::string doc =
      Preamble() + "\\K\n" + Line("fl") + Line("f\\char" + std::to_string(kLacute) + " ") + "\\end\n";
  std::vector<DviGlyph> glyphs;
  std::vector<std::string> boxes;
  ASSERT_NO_FATAL_FAILURE(Set("lig", doc, glyphs, boxes));
  // fl is one glyph; f with l-acute is f, the acute and l.
  ASSERT_EQ(glyphs.size(), 4u);
  EXPECT_EQ(glyphs[0].code, 015);
  EXPECT_EQ(glyphs[1].code, 'f');
  EXPECT_EQ(glyphs[2].code, 023);
  EXPECT_EQ(glyphs[3].code, 'l');
}

TEST_F(AccentTest, VptovfTakesTheVplSilentlyAndTheSavedTableReadsBack) {
  ASSERT_NO_FATAL_FAILURE(BuildFonts());
  for (std::size_t g = 0; g < kGroups; ++g) {
    const std::string name = FontName(g);
    const ToolResult vptovf = RunTool(dir_, {"vptovf", name + ".vpl", "x.vf", "x.tfm"});
    EXPECT_EQ(vptovf.status, 0);
    EXPECT_EQ(vptovf.out + vptovf.err, "") << name;
    EXPECT_TRUE(ReadFileBytes(dir_ / "x.vf") == ReadFileBytes(dir_ / (name + ".vf"))) << name;
    EXPECT_TRUE(ReadFileBytes(dir_ / "x.tfm") == ReadFileBytes(dir_ / (name + ".tfm"))) << name;

    const std::string savedName = "saved" + std::to_string(g);
    const std::string saved = ReadFileBytes(dir_ / (savedName + ".tbf"));
    EXPECT_NE(saved.find("ACCENT O "), std::string::npos) << saved;
    const fs::path again = dir_ / ("again" + std::to_string(g));
    fs::create_directories(again);
    WriteFileBytes(again / (savedName + ".tbf"), saved);
    const ToolResult run = Glymix(again, savedName);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(ReadFileBytes(again / (name + ".vpl")), ReadFileBytes(dir_ / (name + ".vpl")));
  }
  EXPECT_NE(ReadFileBytes(dir_ / "saved0.tbf").find("(BELOWACCENT O 030 D 0)"), std::string::npos);
}

// The accented letters bring heights of their own: without the four
// heights that cmrt1.tbf gives to characters of cmr10, the font has more
// than a TFM file holds, and the capacity warning names the composites
// whose heights vptovf rounds, by vptovf's own amount.
TEST_F(AccentTest, CapacityWarningNamesTheCompositesVptovfRounds) {
  std::string table = ReadFileBytes(fs::path(GLYMIX_EXAMPLES_DIR) / "cmrt1.tbf");
  for (const char* given : {"(CHARACTER O 34 (CHARHT R 6.1508))\n", "(CHARACTER O 37 (CHARHT R 7.5))\n",
                            "(CHARACTER O 53 (CHARHT R 6.1508))\n",
                            "(CHARACTER O 75 (CHARHT R 4.30555))\n"}) {
    const std::size_t at = table.find(given);
    ASSERT_NE(at, std::string::npos) << given;
    table.erase(at, std::string(given).size());
  }
  WriteFileBytes(dir_ / "cmrt1.tbf", table);
  const ToolResult run = Glymix(dir_, "cmrt1");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string warning = "*** Warning : The virtual font has 19 different heights, a TFM file holds 15:";
  EXPECT_NE(run.out.find(warning), std::string::npos) << run.out;
  const ToolResult vptovf = RunTool(dir_, {"vptovf", "cmrt1.vpl", "x.vf", "x.tfm"});
  const std::string said = vptovf.out + vptovf.err;
  const std::size_t by = said.find("I had to round some heights by ");
  ASSERT_NE(by, std::string::npos) << said;
  const std::string amount = said.substr(by + 31, said.find(' ', by + 31) - (by + 31));
  EXPECT_NE(run.out.find("vptovf rounds some heights by " + amount + " units."), std::string::npos)
      << run.out << said;
  // An accented capital among the heights that change (O 311 is E with
  // an acute), as the LOG lists them.
  EXPECT_NE(ReadFileBytes(dir_ / "cmrt1.log").find("height of O 311: "), std::string::npos);
}

}  // namespace
}  // namespace glymix_it
