// What vptovf cannot take never reaches it: tables that ask for texts,
// values and DVI lists beyond vptovf's rules run for real over cmr10.
// Each case shows the message glymix gives and the VPL line it writes;
// vptovf must compile the VPL without a word, and vftovp (which also
// flags oversize VF dimensions and at sizes) must read the result back
// without complaint and show the corrected font.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "font_file.h"
#include "tex_tools.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace glymix_it {
namespace {

using Lines = std::vector<std::string>;

// One run of glymix and what must come of it. The tables below build it with Case and the wrappers
// after it, and RunCase consumes it, so a new expectation needs a field here, a wrapper that sets
// it and a test in RunCase.
struct VplCase {
  std::string name;
  std::string table;  // after "(MAPFONT D 0 (FONTNAME cmr10))"
  Lines messages;     // console lines glymix shows, in this order
  int status = 1;
  // Whole lines, leading and trailing blanks included, with other lines allowed between them; left
  // empty, the text of the VPL is not looked at.
  Lines vpl;          // lines the VPL holds
  // Gets the font as vftovp reads it back and cmr10 as the reference. It may stay empty, and it is
  // skipped when vftovp fails.
  std::function<void(const FontFile& out, const FontFile& cmr10)> check;
  std::map<std::string, std::string> files;  // more input files
  // False drops the demand that vftovp's standard error is empty, since it then reports the TFM it
  // misses; its exit status must be 0 all the same.
  bool mapFontLoads = true;  // vftovp finds the TFM the MAPFONT names
};

// A case with what every case has; the check of vftovp's reading and
// the rest are set where a case needs them.
VplCase Case(std::string name, std::string table, Lines messages, int status, Lines vpl = {}) {
  VplCase c;
  c.name = std::move(name);
  c.table = std::move(table);
  c.messages = std::move(messages);
  c.status = status;
  c.vpl = std::move(vpl);
  return c;
}
// Takes the case by value and hands it back, as the two wrappers below do, so that they nest
// around Case inside an initializer list.
VplCase WithCheck(VplCase c, std::function<void(const FontFile&, const FontFile&)> check) {
  c.check = std::move(check);
  return c;
}
VplCase WithFiles(VplCase c, std::map<std::string, std::string> files) {
  c.files = std::move(files);
  return c;
}
VplCase MapFontNotLoaded(VplCase c) {
  c.mapFontLoads = false;
  return c;
}

using glymix::testing::SplitLines;

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Lines `want` appear in `have` in this order.
void ExpectInOrder(const Lines& have, const Lines& want, const std::string& what) {
  // `at` moves forward alone: a matched line is used up, so a line wanted twice must occur twice.
  // For have {a, b, c} and want {c, a}, c is found at 2, `at` becomes 3, and a is reported as
  // missing although it occurs. With nothing wanted the function passes, whatever `have` holds.
  std::size_t at = 0;
  for (const std::string& w : want) {
    while (at < have.size() && have[at] != w) ++at;
    if (at == have.size()) {
      std::string all;
      for (const std::string& h : have) all += h + "\n";
      ADD_FAILURE() << what << " lacks (in order) the line\n" << w << "\nit has:\n" << all;
      return;
    }
    ++at;
  }
}

EnvList TexEnv(const fs::path& dir) {
  // The colon at the end makes kpathsea add its default path there: files of the run directory are
  // found first, those of the TeX installation after them.
  const std::string here = dir.string() + ":";
  // MKTEXTFM and MKTEXPK at 0 keep a missing font missing instead of having one made. The fixed
  // epoch makes the VPL's date line predictable, which the VTITLE case of 240 letters matches
  // literally.
  return {{"TEXFONTS", here}, {"VFFONTS", here}, {"MKTEXTFM", "0"}, {"MKTEXPK", "0"},
          {"SOURCE_DATE_EPOCH", "1728291907"}};
}

// Takes a case through the whole chain: tftopl gives cmr10 as a reference, glymix turns T.TBF into
// NONAME.VPL, vptovf compiles that into t.vf and t.tfm, and vftovp turns them back into text for
// the check. An ASSERT stands where the next step would have nothing to work on.
void RunCase(const VplCase& c) {
  SCOPED_TRACE(c.name);
  const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
  // The result gathers the failures of all cases of one TEST. The count taken here shows at the
  // end whether this case added one, so that an earlier failure does not keep the directories of
  // later cases.
  const int partsBefore = result.total_part_count();
  // GTEST_SKIP returns from this function alone, so the loop of the TEST goes on to the next case,
  // which stops here too. No directory has been made yet, so there is nothing to remove.
  for (const char* tool : {"tftopl", "vptovf", "vftovp", "kpsewhich"})
    if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
  const fs::path dir = MakeTempDir("glymix-vpl-limits");
  ASSERT_FALSE(dir.empty());
  const EnvList env = TexEnv(dir);
  if (RunTool(dir, {"kpsewhich", "cmr10.tfm"}, env).status != 0) {
    fs::remove_all(dir);
    GTEST_SKIP() << "TeX Live has no cmr10.tfm here";
  }
  ASSERT_EQ(RunTool(dir, {"tftopl", "cmr10", "cmr10.pl"}, env).status, 0);
  const FontFile cmr10 = ReadFontFile(ReadFileBytes(dir / "cmr10.pl"));
  WriteFileBytes(dir / "T.TBF", "(MAPFONT D 0 (FONTNAME cmr10))\n" + c.table);
  for (const auto& [name, text] : c.files) WriteFileBytes(dir / name, text);

  const ToolResult run = RunTool(dir, {GLYMIX_EXE, "T"}, env);
  EXPECT_EQ(run.status, c.status) << run.out;
  ExpectInOrder(SplitLines(run.out), c.messages, "the console");
  // No case names an OUTPUT, so the VPL has the default name. It must exist even where glymix ends
  // with status 1: a corrected value is an error, not the end of the run.
  ASSERT_TRUE(fs::exists(dir / "NONAME.VPL")) << run.out;
  const std::string vpl = ReadFileBytes(dir / "NONAME.VPL");
  ExpectInOrder(SplitLines(vpl), c.vpl, "the VPL");

  const ToolResult vptovf = RunTool(dir, {"vptovf", "NONAME.VPL", "t.vf", "t.tfm"}, env);
  EXPECT_EQ(vptovf.status, 0);
  EXPECT_EQ(vptovf.out + vptovf.err, "") << "vptovf on\n" << vpl;
  const ToolResult vftovp = RunTool(dir, {"vftovp", "t.vf", "t.tfm"}, env);
  EXPECT_EQ(vftovp.status, 0) << vftovp.err;
  if (c.mapFontLoads) {
    EXPECT_EQ(vftovp.err, "") << "vftovp on\n" << vpl;
  }
  if (c.check && vftovp.status == 0) {
    // ReadFontFile may throw on text it cannot read. Caught here, that is one failure with the
    // text shown; let through, it would end the TEST, and the cases after this one would not run.
    try {
      c.check(ReadFontFile(vftovp.out), cmr10);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "cannot read vftovp's output: " << e.what() << "\n" << vftovp.out;
    }
  }
  if (result.total_part_count() != partsBefore) {
    std::cerr << "kept the run directory " << dir << "\n";
  } else {
    fs::remove_all(dir);
  }
}

// States no CHARWD, so the width of A has to come from cmr10, which the checks with ExpectWidthOfA
// rely on.
const std::string kCharA = "(CHARACTER C A (SELECTFONT D 0) (SETCHAR C A))\n";

// The width of A as cmr10 has it, in the output font.
void ExpectWidthOfA(const FontFile& out, const FontFile& cmr10) {
  // Both widths have been through fixed-point files and may differ by rounding, so one FixWordStep
  // of the output font is allowed.
  EXPECT_NEAR(static_cast<double>(out.chars['A'].wd), static_cast<double>(cmr10.chars['A'].wd),
              static_cast<double>(out.FixWordStep()));
}

TEST(VplLimits, TextsAreFittedToWhatVptovfReads) {
  // Balanced as a whole: 2 + 60 * 5 = 302 characters up to the last opening, then 60 closings. A
  // cut at 220 characters falls among the openings and leaves lists unclosed, which is why the
  // expected message names both troubles.
  const std::string nested = "t " + Repeat("(X a ", 60) + Repeat(")", 60);
  // The codes after @ D are decimal: 40 and 41 are the parentheses, 200 is hex C8. So the bytes a,
  // 200, b must come out as SPECIALHEX 61C862, and a, 41 as 6129. In the first case the
  // parenthesis is dropped and the blanks on both sides of it stay, hence two blanks between a and
  // b. The VTITLE lines end without a closing parenthesis because the date follows on the next
  // line.
  const std::vector<VplCase> cases = {
      Case("VTITLE with a closing parenthesis", "(VTITLE a @ D 41 b)\n" + kCharA,
           {"*** Error : VTITLE has unbalanced parentheses, which vptovf cannot take",
            "            VTITLE is written as \"a  b\""},
           1, {"(VTITLE a  b "}),
      Case("VTITLE with bytes 0 and 1", "(VTITLE @+ a @+ @ D 0 @+ @ D 1 b)\n" + kCharA,
           {"*** Error : VTITLE has characters other than printable ASCII, which vptovf cannot "
            "take",
            "            VTITLE is written as \"ab\""},
           1, {"(VTITLE ab "}),
      Case("VTITLE that leaves no room for the date line",
           "(VTITLE " + std::string(240, 't') + ")\n" + kCharA,
           {"*** Error : VTITLE has more than 220 characters, which vptovf cannot take"}, 1,
           {"(VTITLE " + std::string(220, 't') + " ", "   (October  7, 2024 [Monday])"}),
      Case("VTITLE of nested lists cut among them", "(VTITLE " + nested + ")\n" + kCharA,
           {"*** Error : VTITLE has unbalanced parentheses and more than 220 characters, which "
            "vptovf cannot take"},
           1),
      Case("VTITLE of balanced lists", "(VTITLE t (X a (Y b)))\n" + kCharA, {}, 0,
           {"(VTITLE t  (X a  (Y b )) "}),
      Case("FAMILY in lower case", "(HEADER (FAMILY mix))\n" + kCharA,
           {"*** Warning : FAMILY has lower-case letters, which vptovf turns into capitals",
            "              FAMILY is written as \"MIX\""},
           0, {"(FAMILY MIX)"}),
      WithCheck(Case("FAMILY longer than a TFM holds",
                     "(HEADER (FAMILY ABCDEFGHIJKLMNOPQRSTUVW))\n" + kCharA,
                     {"*** Error : FAMILY has more than 19 characters, which vptovf cannot take",
                      "            FAMILY is written as \"ABCDEFGHIJKLMNOPQRS\""},
                     1, {"(FAMILY ABCDEFGHIJKLMNOPQRS)"}),
                [](const FontFile& out, const FontFile&) {
                  // The family field of a TFM has 20 bytes, the first of them for the length: of
                  // the 23 letters A to W, the 19 up to S are left.
                  EXPECT_EQ(out.family, "ABCDEFGHIJKLMNOPQRS");
                }),
      Case("FAMILY with a parenthesis", "(HEADER (FAMILY @+ AB @+ @ D 40 CD))\n" + kCharA,
           {"*** Error : FAMILY has parentheses, which vptovf cannot take",
            "            FAMILY is written as \"ABCD\""},
           1, {"(FAMILY ABCD)"}),
      WithCheck(Case("CODINGSCHEME longer than a TFM holds",
                     "(HEADER (CODINGSCHEME " + std::string(45, 'S') + "))\n" + kCharA,
                     {"*** Error : CODINGSCHEME has more than 39 characters, which vptovf cannot "
                      "take"},
                     1, {"(CODINGSCHEME " + std::string(39, 'S') + ")"}),
                [](const FontFile& out, const FontFile&) {
                  // The coding scheme has 40 bytes with its length byte, so 39 of the 45 letters
                  // remain.
                  EXPECT_EQ(out.codingScheme, std::string(39, 'S'));
                }),
      MapFontNotLoaded(Case(
          "FONTAREA with a byte above 127",
          "(MAPFONT D 0 (FONTAREA @+ fonts/ @ D 200))\n" + kCharA,
          {"*** Error : FONTAREA of font D 0 has characters other than printable ASCII, which "
           "vptovf cannot take",
           "            FONTAREA of font D 0 is written as \"fonts/\""},
          1, {"   (FONTAREA fonts/)"})),
      Case("SPECIAL with a byte above 127",
           "(CHARACTER C A (DVI (SETCHAR C A) (SPECIAL @+ a @+ @ D 200 b)))\n",
           {"*** Warning : SPECIAL in the DVI list of character C A is no text a VPL can carry",
            "              it is written as SPECIALHEX"},
           0, {"      (SPECIALHEX 61C862)"}),
      Case("SPECIAL with an unbalanced parenthesis",
           "(CHARACTER C A (DVI (SETCHAR C A) (SPECIAL @+ a @ D 41)))\n",
           {"*** Warning : SPECIAL in the DVI list of character C A is no text a VPL can carry"},
           0, {"      (SPECIALHEX 6129)"}),
      Case("SPECIAL that is VPL text",
           "(CHARACTER C A (DVI (SETCHAR C A) (SPECIAL ps: @+ @ D 40 @+ x @ D 41)))\n", {}, 0,
           {"      (SPECIAL  ps: (x))"}),
  };
  for (const VplCase& c : cases) RunCase(c);
}

int Count(const std::vector<GlyphCommand>& map, GlyphCommand::Kind kind) {
  int n = 0;
  for (const GlyphCommand& g : map) n += g.kind == kind;
  return n;
}

TEST(VplLimits, ValuesStayInVptovfsRanges) {
  // Left open: a case appends its properties and the closing parenthesis.
  const std::string charA = "(CHARACTER C A (SELECTFONT D 0) (SETCHAR C A) ";
  // The limit for lengths, which vptovf takes relative to the design size. The tables give lengths
  // in points and the design size here is 10 points, so R 200 becomes 20.0 and is refused, while R
  // 1 becomes 0.1.
  const std::string relative =
      "            a dimension must stay below 16 design sizes (R 16.0); it is set to 0.0";
  // The limit for a number as the VPL writes it. With 1000 design units, a height of 25 points is
  // 2.5 design sizes, well below 16, but would be written as 2500.0. The same limit holds for
  // SLANT, which is no length.
  const std::string real = "            an R value must stay below 2048; it is set to 0.0";
  // What replaces a refused value depends on the property: 0.0 for a length, 1.0 for FONTAT, which
  // is the design size itself, and 1.0 for DESIGNUNITS. The centering is CHARWD - PKWIDTH, so 5
  // and -170 points give 175, or 17.5 design sizes. DESIGNUNITS of 0.0000001 is above 0 but less
  // than half of 2^-20, the step of vptovf's fixed-point numbers, so it is read as 0.
  const std::vector<VplCase> cases = {
      WithCheck(Case("CHARWD of 20 design sizes", charA + "(CHARWD R 200))\n",
                     {"*** Error : CHARWD of character C A is out of range for vptovf : R 20.0",
                      relative},
                     1),
                [](const FontFile& out, const FontFile&) { EXPECT_EQ(out.chars['A'].wd, 0.0L); }),
      WithCheck(Case("CHARHT of 2048 design units or more",
                     "(HEADER (DESIGNUNITS R 1000))\n" + charA + "(CHARHT R 25))\n",
                     {"*** Error : CHARHT of character C A is out of range for vptovf : R 2500.0",
                      real},
                     1),
                [](const FontFile& out, const FontFile& cmr10) {
                  // The height alone is dropped; the width must still match cmr10 although the VPL
                  // counts in 1000 design units.
                  EXPECT_EQ(out.chars['A'].ht, 0.0L);
                  ExpectWidthOfA(out, cmr10);
                }),
      Case("KRN of 20 design sizes",
           kCharA + "(LIGTABLE (LABEL C A) (KRN C A R 200) (STOP))\n",
           {"*** Error : KRN C A of the LIGTABLE is out of range for vptovf : R 20.0", relative},
           1, {"   (KRN C A R 0.0)"}),
      WithCheck(Case("QUAD of 20 design sizes", "(HEADER (FONTDIMEN (QUAD R 200)))\n" + kCharA,
                     {"*** Error : FONTDIMEN QUAD is out of range for vptovf : R 20.0", relative},
                     1),
                [](const FontFile& out, const FontFile&) { EXPECT_EQ(out.fontDimen.at(6), 0.0L); }),
      Case("SLANT of 3000", "(HEADER (FONTDIMEN (SLANT R 3000)))\n" + kCharA,
           {"*** Error : FONTDIMEN SLANT is out of range for vptovf : R 3000.0", real}, 1,
           {"   (SLANT R 0.0)"}),
      // SLANT is a ratio: vptovf does not scale it, and 20 is fine.
      WithCheck(Case("SLANT of 20", "(HEADER (FONTDIMEN (SLANT R 20)))\n" + kCharA, {}, 0,
                     {"   (SLANT R 20.0)"}),
                [](const FontFile& out, const FontFile&) {
                  // Parameter 1 of a TFM is the slant. As a length, 20 would be refused, so
                  // getting it back shows that the limit of 16 is not applied to it.
                  EXPECT_EQ(out.fontDimen.at(1), 20.0L);
                }),
      Case("FONTAT of 20 design sizes", "(MAPFONT D 0 (FONTAT R 200))\n" + kCharA,
           {"*** Error : FONTAT of font D 0 (cmr10) is out of range for vptovf : R 20.0",
            "            a dimension must stay below 16 design sizes (R 16.0); the font is used at "
            "the design size of the virtual font"},
           1, {"   (FONTAT R 1.0)"}),
      WithCheck(Case("MOVERIGHT of 20 design sizes",
                     "(CHARACTER C A (DVI (MOVERIGHT R 200) (SETCHAR C A)))\n",
                     {"*** Error : MOVERIGHT in the DVI list of character C A is out of range for "
                      "vptovf : R 20.0",
                      relative},
                     1, {"      (MOVERIGHT R 0.0)"}),
                ExpectWidthOfA),
      Case("SETRULE of 20 design sizes", "(CHARACTER C A (DVI (SETRULE R 1 R 200)))\n",
           {"*** Error : SETRULE width in the DVI list of character C A is out of range for "
            "vptovf : R 20.0",
            relative},
           1, {"      (SETRULE R 0.1 R 0.0)"}),
      Case("centering of 17.5 design sizes", charA + "(CHARWD R 5) (PKWIDTH R -170))\n",
           {"*** Error : The centering (CHARWD - PKWIDTH) of character C A is out of range for "
            "vptovf : R 17.5",
            "            a dimension must stay below 16 design sizes (R 16.0); the glyph is set at "
            "the left of its box"},
           1, {"      (PUSH)(MOVERIGHT R 0.0)", "      (POP)(MOVERIGHT R 0.0)"}),
      // FormatReal writes 1e-12 with an exponent, which vptovf cannot
      // read; it is no dimension to vptovf at all.
      WithCheck(Case("CHARIC below vptovf's precision", charA + "(CHARIC R 0.00000000001))\n",
                     {}, 0),
                [](const FontFile& out, const FontFile&) { EXPECT_EQ(out.chars['A'].ic, 0.0L); }),
      WithCheck(Case("DESIGNUNITS of 4096", "(HEADER (DESIGNUNITS R 4096))\n" + kCharA,
                     {"*** Error : DESIGNUNITS >= 2048.0 :  4.09600000000000E+0003",
                      "            DESIGNUNITS is set to 1.0"},
                     1, {"(DESIGNUNITS R 1.0)"}),
                ExpectWidthOfA),
      WithCheck(Case("DESIGNUNITS that vptovf reads as 0",
                     "(HEADER (DESIGNUNITS R 0.0000001))\n" + kCharA,
                     {"*** Error : DESIGNUNITS is not above 0 as vptovf reads it :  "
                      "1.00000000000000E-0007",
                      "            DESIGNUNITS is set to 1.0"},
                     1, {"(DESIGNUNITS R 1.0)"}),
                ExpectWidthOfA),
  };
  for (const VplCase& c : cases) RunCase(c);
}

TEST(VplLimits, DviListsAreBalancedUpToVptovfsStack) {
  // Counts PUSHes over the whole list. In the lists `nest` makes, they all come before the first
  // POP, so the count equals the depth reached.
  auto pushes = [](const FontFile& out) { return Count(out.chars['A'].map, GlyphCommand::Push); };
  // One command a line: the reader takes 255 characters of a line.
  auto nest = [](int n) {
    return std::string("\n")
        .append(Repeat("(PUSH)\n", n))
        .append("(SETCHAR C A)\n")
        .append(Repeat("(POP)\n", n));
  };
  // A PUSH over the limit goes together with its POP, so 101 levels come out as 100 and stay
  // balanced. In the centred glyph one more PUSH is put around the list: 99 of its 100 levels are
  // kept, and the count is 99 + 1 = 100 again. A PUSH left open is closed after the last command
  // of the list.
  const std::vector<VplCase> cases = {
      WithCheck(Case("POP without PUSH", "(CHARACTER C A (DVI (POP) (SETCHAR C A)))\n",
                     {"*** Error : DVI list of character C A : a POP without PUSH left out"}, 1),
                [](const FontFile& out, const FontFile& cmr10) {
                  EXPECT_EQ(Count(out.chars['A'].map, GlyphCommand::Pop), 0);
                  ExpectWidthOfA(out, cmr10);
                }),
      Case("PUSH without POP", "(CHARACTER C A (DVI (PUSH) (MOVERIGHT R 1) (SETCHAR C A)))\n",
           {"*** Error : DVI list of character C A : a PUSH without POP, closed at its end"}, 1,
           {"      (PUSH)", "      (MOVERIGHT R 0.1)", "      (SETCHAR C A)", "      (POP)"}),
      WithCheck(Case("100 levels, as many as vptovf takes",
                     "(CHARACTER C A (DVI (SELECTFONT D 0) " + nest(100) + "))\n", {}, 0),
                [&](const FontFile& out, const FontFile&) { EXPECT_EQ(pushes(out), 100); }),
      WithCheck(Case("101 levels",
                     "(CHARACTER C A (DVI (SELECTFONT D 0) " + nest(101) + "))\n",
                     {"*** Error : DVI list of character C A : a PUSH deeper than 100 levels left "
                      "out with its POP"},
                     1),
                [&](const FontFile& out, const FontFile&) { EXPECT_EQ(pushes(out), 100); }),
      // The centering of the glyph in its box takes one level.
      WithCheck(Case("100 levels in a centred glyph",
                     "(CHARACTER C A (PKWIDTH R 5) (DVI (SELECTFONT D 0) " + nest(100) + "))\n",
                     {"*** Error : DVI list of character C A : a PUSH deeper than 99 levels left "
                      "out with its POP"},
                     1),
                [&](const FontFile& out, const FontFile&) { EXPECT_EQ(pushes(out), 100); }),
  };
  // Some checks hold the local `pushes` by reference, so the cases have to run before this
  // function returns.
  for (const VplCase& c : cases) RunCase(c);
}

// The design size is corrected where the header sets it, so the metrics
// are converted with the size the VPL states: every glyph keeps its size
// in points.
TEST(VplLimits, DesignSizeIsCorrectedBeforeItIsUsed) {
  auto designSize = [](long double expected) {
    // Captures the expected size by value, as the check runs after this call has returned.
    return [expected](const FontFile& out, const FontFile& cmr10) {
      EXPECT_EQ(out.designSize, expected);
      ExpectWidthOfA(out, cmr10);
    };
  };
  // If the metrics were converted with the size the header gives while the VPL stated the
  // corrected one, A would come back with 2047.99 / 3000, some 0.68, of its width in the first
  // case and with 1.0 / 0.5, twice its width, in the second. The third case brings the size in
  // through a file instead of a property in the table.
  const std::vector<VplCase> cases = {
      WithCheck(Case("DESIGNSIZE 3000 in the table", "(HEADER (DESIGNSIZE R 3000))\n" + kCharA,
                     {"*** Warning : DESIGNSIZE >= 2048.0 :  3.00000000000000E+0003",
                      "              DESIGNSIZE is set to 2047.99"},
                     0, {"(DESIGNSIZE R 2047.99)"}),
                designSize(2047.99L)),
      WithCheck(Case("DESIGNSIZE 0.5 in the table", "(HEADER (DESIGNSIZE R 0.5))\n" + kCharA,
                     {"*** Warning : DESIGNSIZE < 1.0 :  5.00000000000000E-0001",
                      "              DESIGNSIZE is set to 1.0"},
                     0, {"(DESIGNSIZE R 1.0)"}),
                designSize(1.0L)),
      WithCheck(WithFiles(Case("DESIGNSIZE 3000 from a HEADER file",
                               "(HEADER (FILE H))\n" + kCharA,
                               {"*** Warning : DESIGNSIZE >= 2048.0 :  3.00000000000000E+0003"}, 0,
                               {"(DESIGNSIZE R 2047.99)"}),
                          {{"H.PL", "(DESIGNSIZE R 3000)\n"}}),
                designSize(2047.99L)),
  };
  for (const VplCase& c : cases) RunCase(c);
}

// Errors of the table that change what the VPL carries set the error
// flag; those about values that never reach it do not.
TEST(VplLimits, ErrorsThatChangeTheVplFailTheRun) {
  // At a design size of 10 points, R 300 makes B 3000 points wide, beyond 2048 points and beyond
  // 16 design sizes, while A has 5 points. The two cases with this font differ in which of the two
  // characters they set.
  const std::string big =
      "(DESIGNSIZE R 10.0)\n(CHARACTER C A (CHARWD R 0.5))\n(CHARACTER C B (CHARWD R 300))\n";
  // The expected lines give the rule for bad hex: a digit that is none counts as 0, so 4G gives
  // the byte 40, and a digit without a partner is dropped, so 414 gives 41. The font big is
  // supplied as big.pl, with no TFM for vftovp to load, hence MapFontNotLoaded.
  const std::vector<VplCase> cases = {
      Case("SPECIALHEX with a digit that is none",
           "(CHARACTER C A (DVI (SETCHAR C A) (SPECIALHEX 4G)))\n",
           {"*** Error : String \"4G\" contains not-hex characters [G]"}, 1,
           {"      (SPECIALHEX 40)"}),
      Case("SPECIALHEX with an odd number of digits",
           "(CHARACTER C A (DVI (SETCHAR C A) (SPECIALHEX 414)))\n",
           {"*** Error : String \"414\" contains non-even number of hex characters"}, 1,
           {"      (SPECIALHEX 41)"}),
      // A dimension of 3000 points in a component font is no VPL value
      // as long as no character of the VPL has it; its error counts all
      // the same, as every error does.
      MapFontNotLoaded(WithFiles(
          Case("a component font's dimension beyond 2048 points, not used",
               "(MAPFONT D 1 (FONTNAME big))\n(CHARACTER C A (SELECTFONT D 1) (SETCHAR C A))\n",
               {"*** Error : Normalized CHARWD size (character C B) is greater than 2048.0"}, 1),
          {{"big.pl", big}})),
      MapFontNotLoaded(WithFiles(
          Case("a component font's dimension beyond 2048 points, used",
               "(MAPFONT D 1 (FONTNAME big))\n(CHARACTER C B (SELECTFONT D 1) (SETCHAR C B))\n",
               {"*** Error : Normalized CHARWD size (character C B) is greater than 2048.0",
                "*** Error : CHARWD of character C B is out of range for vptovf : R 300.0"},
               1),
          {{"big.pl", big}})),
      // A font the DVI commands select, though they set nothing in it, is
      // a MAPFONT of the VPL.
      Case("a font selected and not set",
           "(CHARACTER C B (DVI (SELECTFONT D 0) (MOVERIGHT R 1)))\n", {}, 0,
           {"(MAPFONT D 0", "      (SELECTFONT D 0)", "      (MOVERIGHT R 0.1)"}),
  };
  for (const VplCase& c : cases) RunCase(c);
}

}  // namespace
}  // namespace glymix_it
