#include "output/proof_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>

#include "engine/font_check.h"
#include "engine/output_preparation.h"
#include "output/vpl_writer.h"
#include "unit/lig_builder.h"
#include "unit/test_context.h"
#include "support/test_files.h"

namespace glymix {
namespace {

using testing::BuildLigList;
using Lines = std::vector<std::string>;

// A model built by hand as the engine leaves it, written as a proof sheet.
class ProofModel {
 public:
  ProofModel() {
    ctx.env.sourceDateEpoch = "1728291907";  // Monday 7 October 2024
    settings().outputName = "MIX.VPL";
    settings().vTitle = "A mix";
    Font(0, "cmr10");
  }
  RunSettings& settings() { return ctx.model.settings; }
  VirtualChar& Char(uint8_t c) { return ctx.model.chars[c]; }
  FontSlot& Font(int n, const std::string& name) {
    FontSlot& slot = ctx.model.slots[static_cast<std::size_t>(n)];
    slot.defined = slot.used = true;
    slot.fontName = name;
    return slot;
  }
  // Dimensions in the design units, which are points of the 10pt font
  // unless a case changes them.
  VirtualChar& Map(uint8_t code, uint8_t font, uint8_t c, long double wd = 5.0L,
                    long double ht = 6.0L, long double dp = 0.0L) {
    VirtualChar& e = Char(code);
    e.glyph = GlyphSource::Mapped;
    e.map.font = font;
    e.map.character = c;
    e.charWd = wd / 10.0L;
    e.charHt = ht / 10.0L;
    e.charDp = dp / 10.0L;
    return e;
  }
  VirtualChar& Dvi(uint8_t code) {
    VirtualChar& e = Char(code);
    e.glyph = GlyphSource::DviProgram;
    DviNode font;
    font.kind = DviKind::SelectFont;
    DviNode set;
    set.kind = DviKind::SetChar;
    set.character = 'x';
    set.width = 0.5L;
    set.height = 0.4L;
    e.dviList = {font, set};
    return e;
  }
  // Records in the notation of lig_builder.h, appended to `list`.
  void Ligs(LigList& list, const std::string& text) {
    LigList more = BuildLigList(ctx.model.ligPool, text, LigState::Active);
    list.Append(more);
  }
  Lines Write() {
    // As the run sequence does once the header sources are read.
    CorrectDesignValues(ctx.report, ctx.model.settings.header.data);
    PrepareOutput(ctx.report, ctx.model);
    MemoryLineSink sink;
    WriteProofSheet(ctx.model, ctx.Now(), sink);
    return sink.lines;
  }

  testing::TestContext t;
  RunContext& ctx = t.ctx;
};

// A line of the sheet with its TeX escapes read back: "\char65 " as "A",
// "\ " as a blank; breaks dropped.
std::string Plain(const std::string& line) {
  static const std::regex kChar(R"(\\char(\d+) )");
  std::string out;
  std::smatch m;
  std::string rest = line;
  while (std::regex_search(rest, m, kChar)) {
    out += m.prefix().str() + static_cast<char>(std::stoi(m[1].str()));
    rest = m.suffix().str();
  }
  out += rest;
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"\\pfb ", ""}, {"\\ ", " "}}) {
    for (std::size_t at = out.find(from); at != std::string::npos; at = out.find(from, at)) {
      out.replace(at, from.size(), to);
      at += to.size();
    }
  }
  return out;
}

Lines LinesWith(const Lines& lines, const std::string& part) {
  Lines found;
  for (const std::string& l : lines)
    if (l.find(part) != std::string::npos) found.push_back(l);
  return found;
}

bool Has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::size_t Count(const Lines& lines, const std::string& part) {
  std::size_t n = 0;
  for (const std::string& l : lines)
    for (std::size_t at = l.find(part); at != std::string::npos; at = l.find(part, at + 1)) ++n;
  return n;
}

TEST(ProofSheetFileName, StandsBesideTheVplInTheCaseOfItsName) {
  const struct {
    const char* vpl;
    const char* sheet;
    const char* font;
  } cases[] = {
      {"ROMITAL.VPL", "ROMITAL-proof.tex", "ROMITAL"},
      {"mix.vpl", "mix-proof.tex", "mix"},
      {"out/Mix.vp", "out/Mix-proof.tex", "Mix"},
      {"/tmp/a.b/NONAME.VPL", "/tmp/a.b/NONAME-proof.tex", "NONAME"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProofSheetFileName(c.vpl), c.sheet) << c.vpl;
    EXPECT_EQ(ProofFontName(c.vpl), c.font) << c.vpl;
  }
}

TEST(ProofSheet, FirstLinesSayHowTexFindsTheFont) {
  ProofModel m;
  m.settings().outputName = "out/Mix.vp";
  const Lines lines = m.Write();
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[0], "% Mix-proof.tex: the proof sheet of the virtual font Mix, written by glymix.");
  EXPECT_EQ(lines[2], "%   vptovf Mix.vp Mix.vf Mix.tfm");
  m.settings().writeVf = true;  // glymix writes them itself
  EXPECT_EQ(m.Write()[2], "%   (glymix wrote them there, as OUTPUT (VF) or /V asked)");
  EXPECT_EQ(lines[5], "%   TEXFONTS=DIR: VFFONTS=DIR: tex Mix-proof");
  EXPECT_TRUE(Has(lines, "\\global\\font\\pfv=Mix\\relax"));
  EXPECT_EQ(lines.back(), "\\bye");
}

TEST(ProofSheet, FontIsLoadedByItsNameWithTexsSpecialCharactersMadeOrdinary) {
  const struct {
    const char* vpl;
    const char* load;
  } cases[] = {
      {"MIX.VPL", "\\global\\font\\pfv=MIX\\relax"},
      {"my_font#2.vpl", "\\global\\font\\pfv=my_font#2\\relax"},
      {"my font.vpl", "\\global\\font\\pfv=\"my font\"\\relax"},
  };
  for (const auto& c : cases) {
    ProofModel m;
    m.settings().outputName = c.vpl;
    const Lines lines = m.Write();
    const auto load = std::find(lines.begin(), lines.end(), c.load);
    ASSERT_NE(load, lines.end()) << c.vpl;
    ASSERT_GE(load - lines.begin(), 3);
    EXPECT_EQ(*(load - 3), "\\begingroup");
    EXPECT_EQ(*(load - 2),
              "\\catcode`\\{=12 \\catcode`\\}=12 \\catcode`\\%=12 \\catcode`\\#=12 \\catcode`\\~=12");
    EXPECT_EQ(*(load - 1), "\\catcode`\\^=12 \\catcode`\\$=12 \\catcode`\\&=12 \\catcode`\\_=12");
    EXPECT_EQ(*(load + 1), "\\endgroup");
  }
}

TEST(ProofSheet, TitleBlockNamesTheFontItsSourcesAndTheDate) {
  ProofModel m;
  m.settings().vTitle = "50% off {all} \\fonts\xE9";
  m.settings().header.data.designSize = 12.0L;
  m.settings().header.data.codingScheme = "TEX TEXT";
  FontSlot& bold = m.Font(2, "fonts/cmbx10.pl");
  bold.fontAt = 14.4L;  // points: 1.2 of the design size 12
  bold.fontAtGiven = true;
  bold.fontArea = "cm";
  m.Font(1, "cmsl10").used = false;  // no character refers to it
  m.Map('A', 0, 'A');
  m.Map('B', 2, 'B');
  const Lines lines = m.Write();
  EXPECT_TRUE(Has(lines, "\\noindent{\\pftitle Proof sheet of }{\\pfbigtt M\\pfb I\\pfb X\\pfb }\\par"));
  const auto item = [&](const std::string& label) {
    const Lines found = LinesWith(lines, "\\pfitem{" + label + "}");
    return found.size() == 1 ? Plain(found[0]) : "(" + std::to_string(found.size()) + " lines)";
  };
  // The sheet shows the VTITLE the VPL holds: the 8-bit letter is not one
  // vptovf takes, so the output preparation dropped it.
  EXPECT_EQ(item("VTITLE"), "\\pfitem{VTITLE}{\\pftt 50% off {all} \\fonts}");
  EXPECT_EQ(item("Design size"), "\\pfitem{Design size}{\\pftt 12.0pt}");
  EXPECT_EQ(item("Coding scheme"), "\\pfitem{Coding scheme}{\\pftt TEX TEXT}");
  // Font 0 is used at its own design size, 10pt: the VPL says so.
  EXPECT_EQ(item("Fonts"), "\\pfitem{Fonts}{\\pftt D 0 cmr10 (FONTAT R 0.83333333)}");
  EXPECT_EQ(item(""), "\\pfitem{}{\\pftt D 2 cmbx10 (FONTAREA cm) (FONTAT R 1.2)}");
  EXPECT_EQ(item("Codes"), "\\pfitem{Codes}{2 in the font, 254 unused (grey)}");
  EXPECT_EQ(item("Date"), "\\pfitem{Date}{\\pftt October  7, 2024 [Monday]}");
}

TEST(ProofSheet, ChartHasACellForEveryCodeWithItsSource) {
  ProofModel m;
  m.Font(3, "cmti10");
  m.Map('A', 3, 'a');
  m.Map(0, 0, 0177);
  m.Dvi(0377);
  m.Map('P', 0, 'P').phantom = true;
  const Lines lines = m.Write();
  EXPECT_EQ(Count(lines, "\\pfc{"), 4u);
  EXPECT_EQ(Count(lines, "\\pfu%"), 252u);
  EXPECT_TRUE(Has(lines, "\\pfc{\\pfv}{65}{\\pfla cmti10}{\\pfla \\char39 141}%"));
  EXPECT_TRUE(Has(lines, "\\pfc{\\pfv}{0}{\\pfla cmr10}{\\pfla \\char39 177}%"));
  EXPECT_TRUE(Has(lines, "\\pfc{\\pfv}{255}{\\pfla DVI}{}%"));
  EXPECT_TRUE(Has(lines, "\\pfc{\\pfv}{80}{\\pfla phantom}{}%"));
  // The rows in code order, labelled in octal on the left and in
  // hexadecimal on the right; the columns in octal above, hexadecimal below.
  const Lines left = LinesWith(lines, "\\hbox{\\pfleft{");
  ASSERT_EQ(left.size(), 16u);
  EXPECT_EQ(Plain(left[0]), "\\hbox{\\pfleft{'000}%");
  EXPECT_EQ(Plain(left[15]), "\\hbox{\\pfleft{'360}%");
  const Lines right = LinesWith(lines, "\\pfright{");
  ASSERT_EQ(right.size(), 16u);
  EXPECT_EQ(Plain(right[10]), "\\pfvr\\pfright{\"Ax}}");
  const Lines heads = LinesWith(lines, "\\pfh{");
  ASSERT_EQ(heads.size(), 2u);
  EXPECT_NE(Plain(heads[0]).find("\\pfh{'7}\\pfh{'10}"), std::string::npos);
  EXPECT_NE(Plain(heads[1]).find("\\pfh{\"9}\\pfh{\"A}"), std::string::npos);
  // Cell 0 comes first, directly after the first row label.
  const auto first = std::find(lines.begin(), lines.end(), left[0]);
  ASSERT_NE(first, lines.end());
  EXPECT_EQ(*(first + 1), "\\pfc{\\pfv}{0}{\\pfla cmr10}{\\pfla \\char39 177}%");
}

TEST(ProofSheet, CodesInLabelsFollowTheOutputNumberForm) {
  const struct {
    OutputNumberForm form;
    const char* label;
  } cases[] = {
      {OutputNumberForm::Octal, "'141"},
      {OutputNumberForm::Hexadecimal, "\"61"},
      {OutputNumberForm::Decimal, "97"},
  };
  for (const auto& c : cases) {
    ProofModel m;
    m.settings().outputNumberForm = c.form;
    m.Map('A', 0, 'a');
    const Lines cells = LinesWith(m.Write(), "\\pfc{");
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(Plain(cells[0]), std::string("\\pfc{\\pfv}{65}{\\pfla cmr10}{\\pfla ") + c.label + "}%");
  }
}

// A glyph too big for its cell is set at a smaller size of the font, in
// steps of 1/sqrt 2, and a long font name in a smaller label.
TEST(ProofSheet, BigGlyphsAndLongNamesAreSetSmallerToFitTheirCells) {
  ProofModel m;
  m.Font(1, "averyverylongname");  // 17 characters: 24pt / (17 x 0.531258)
  m.Font(2, std::string(60, 'n'));
  m.Map(1, 0, 1, 5.0L, 10.0L, 5.0L);     // 15pt high in all: fits
  m.Map(2, 0, 2, 5.0L, 30.0L, 10.0L);    // 40pt: 0.354 of it
  m.Map(3, 0, 3, 100.0L);                // 100pt wide: 0.177 of it
  m.Map(4, 0, 4, -30.0L);                // a negative width counts as its size
  m.Map(5, 1, 5);
  m.Map(6, 2, 6);
  m.Map(7, 0, 7, 0.0L, 0.0L, 0.0L);      // nothing at all
  const Lines lines = m.Write();
  EXPECT_TRUE(Has(lines, "\\pfc{\\pfv}{1}{\\pfla cmr10}{\\pfla \\char39 1}%"));
  EXPECT_TRUE(Has(lines, "\\pfc{\\pfvc}{2}{\\pfla cmr10}{\\pfla \\char39 2}%"));
  EXPECT_TRUE(Has(lines, "\\pfc{\\pfve}{3}{\\pfla cmr10}{\\pfla \\char39 3}%"));
  EXPECT_TRUE(Has(lines, "\\pfc{\\pfva}{4}{\\pfla cmr10}{\\pfla \\char39 4}%"));
  EXPECT_TRUE(Has(lines, "\\pfc{\\pfv}{5}{\\pflb averyverylongname}{\\pfla \\char39 5}%"));
  EXPECT_TRUE(Has(lines, "\\pfc{\\pfv}{6}{\\pflc " + std::string(60, 'n') + "}{\\pfla \\char39 6}%"));
  EXPECT_TRUE(Has(lines, "\\pfc{\\pfv}{7}{\\pfla cmr10}{\\pfla \\char39 7}%"));
  for (const char* font : {"\\font\\pfla=cmtt8 at 4.5pt", "\\font\\pflb=cmtt8 at 2.6pt",
                           "\\font\\pflc=cmtt8 at 2.0pt", "\\global\\font\\pfv=MIX\\relax",
                           "\\global\\font\\pfva=MIX scaled 707\\relax",
                           "\\global\\font\\pfvc=MIX scaled 354\\relax",
                           "\\global\\font\\pfve=MIX scaled 177\\relax"})
    EXPECT_TRUE(Has(lines, font)) << font;
  EXPECT_EQ(Count(lines, "\\global\\font"), 4u);  // only the sizes the sheet sets
}

// The pairs that TeX carries out, as the VPL's program has them: the
// boundary program first, each label's program followed through SKIP to
// its STOP, the first instruction for a right character winning, the
// table's own records behind the joined ones.
TEST(ProofSheet, LigKernListShowsThePairsTexCarriesOut) {
  ProofModel m;
  for (uint8_t c : {'A', 'B', 'C', 'V', 'f', 'i'}) m.Map(c, 0, c);
  m.Map(014, 0, 014);
  FontModel& f = m.ctx.model;
  m.settings().boundaryChar = 0377;  // not a character of the font
  m.settings().boundaryCharUsed = true;
  m.Ligs(f.joinedBoundaryList, "KRN A -0.05");
  // KRN B is skipped; V was met already when the second KRN V comes.
  m.Ligs(f.joinedLigList, "LABEL A; KRN V -0.1; SKIP 1; KRN B 0.2; KRN #255 0.3; KRN V 0.4; STOP");
  m.Ligs(f.settings.ownLigTable, "LABEL f; LIG i #12; STOP");
  const Lines lines = m.Write();
  EXPECT_TRUE(Has(lines, "\\pfitem{Lig/kern pairs}{4}"));
  const Lines entries = LinesWith(lines, "\\line{");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(Plain(entries[0]),
            "\\line{\\pfe{\\pfv\\char65\\noboundary}{bdy '101 KRN -0.5pt}"
            "\\hfil\\pfe{\\pfv\\noboundary\\char65\\char86\\noboundary}{'101 '126 KRN -1.0pt}"
            "\\hfil\\pfe{\\pfv\\noboundary\\char65}{'101 '377 KRN 3.0pt}}");
  EXPECT_EQ(Plain(entries[1]),
            "\\line{\\pfe{\\pfv\\noboundary\\char102\\char105\\noboundary}{'146 '151 LIG '14}"
            "\\hfil\\hbox to\\pfentw{}\\hfil\\hbox to\\pfentw{}}");
}

TEST(ProofSheet, NoLigKernSectionWithoutAProgram) {
  ProofModel m;
  m.Map('A', 0, 'A');
  const Lines lines = m.Write();
  EXPECT_TRUE(Has(lines, "\\pfitem{Lig/kern pairs}{0}"));
  EXPECT_TRUE(LinesWith(lines, "\\line{").empty());
  EXPECT_TRUE(LinesWith(lines, "Ligatures and kerns").empty());
}

TEST(ProofSheet, ChainsOfLargerSizesEndInTheirExtensibleRecipe) {
  ProofModel m;
  for (uint8_t c : {'a', 'b', 'c', 'd', 'e', 'x', 'y', 'z'}) m.Map(c, 0, c);
  m.Char('a').largerKind = LargerKind::NextLarger;
  m.Char('a').nextLarger = 'b';
  m.Char('b').largerKind = LargerKind::NextLarger;
  m.Char('b').nextLarger = 'c';
  VirtualChar& c = m.Char('c');
  c.largerKind = LargerKind::VarCharRep;
  c.varTop = 'd';
  c.varRep = 'e';
  m.Char('x').largerKind = LargerKind::NextLarger;  // a cycle: shown once
  m.Char('x').nextLarger = 'y';
  m.Char('y').largerKind = LargerKind::NextLarger;
  m.Char('y').nextLarger = 'x';
  m.Char('z').largerKind = LargerKind::VarChar;
  m.Char('z').varMid = 'z';
  m.Char('z').varBot = 'a';
  const Lines chains = LinesWith(m.Write(), "\\pfchain{");
  ASSERT_EQ(chains.size(), 3u);
  const std::string g = "\\hbox{\\pfv\\noboundary\\char";
  EXPECT_EQ(Plain(chains[0]), "\\pfchain{'141 -> '142 -> '143 extensible: top '144 rep '145}{" + g +
                                  "97\\noboundary}\\hskip6pt " + g + "98\\noboundary}\\hskip6pt " + g +
                                  "99\\noboundary}\\hskip6pt " + g + "100\\noboundary}\\hskip6pt " + g +
                                  "101\\noboundary}}");
  EXPECT_EQ(Plain(chains[1]), "\\pfchain{'172 extensible: mid '172 bot '141}{" + g +
                                  "122\\noboundary}\\hskip6pt " + g + "122\\noboundary}\\hskip6pt " +
                                  g + "97\\noboundary}}");
  EXPECT_EQ(Plain(chains[2]).substr(0, 33), "\\pfchain{'170 -> '171 -> '170}{\\h");
}

TEST(ProofSheet, SampleParagraphOnlyForATextFontAndOnlyOfItsCharacters) {
  const struct {
    const char* scheme;
    bool sample;
  } cases[] = {{"TEX TEXT", true}, {"UNSPECIFIED", true}, {"TEX MATH SYMBOLS", false},
               {"TeX math extension", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scheme);
    ProofModel m;
    m.settings().header.data.codingScheme = c.scheme;
    for (uint8_t ch : {'T', 'h', 'e', 'f', 'o', 'x'}) m.Map(ch, 0, ch);
    const Lines lines = m.Write();
    EXPECT_EQ(LinesWith(lines, "A sample paragraph").size(), c.sample ? 1u : 0u);
    if (!c.sample) continue;
    // Without FONTDIMEN the font has no interword space: it gets one.
    // The sample's words without the characters the font lacks.
    const auto start = std::find(lines.begin(), lines.end(),
                                 "{\\pfv\\hyphenchar\\font=-1 \\spaceskip=3.3333pt plus 1.6667pt "
                                 "minus 1.1111pt \\noindent");
    ASSERT_NE(start, lines.end());
    std::string text;
    for (auto l = start + 1; l != lines.end() && text.find("\\par}") == std::string::npos; ++l)
      text += (text.empty() ? "" : " ") + *l;
    EXPECT_EQ(text, "ffe off hffe ff fff ffe o he offe e o o he ee oxe e T of Te T The o fox oe he o\\par}");
  }
}

TEST(ProofSheet, SampleIsSetSmallerWhenItsWordsWouldNotFitTheLine) {
  ProofModel m;
  m.settings().fontDimenGiven = true;
  m.settings().header.fontDimen[2] = 0.3L;  // its own interword space
  // The widest word, "officials" as "offii", is 500pt wide: 0.707 of it
  // takes at most 4/5 of the line.
  m.Map('o', 0, 'o', 100.0L);
  m.Map('f', 0, 'f', 100.0L);
  m.Map('i', 0, 'i', 100.0L);
  const Lines lines = m.Write();
  EXPECT_TRUE(Has(lines, "{\\pfva\\hyphenchar\\font=-1 \\noindent"));
}

// Sheets of awkward fonts, typeset by TeX from the font vptovf compiles
// out of the VPL of the same model: no error, no bad box, no missing
// character.
bool HaveTools() {
  return std::system("command -v vptovf >/dev/null 2>&1 && command -v tex >/dev/null 2>&1") == 0;
}

using testing::ReadFileBytes;

TEST(ProofSheet, TexTypesetsSheetsOfAwkwardFonts) {
  if (!HaveTools()) GTEST_SKIP() << "vptovf or tex is not installed";
  const struct {
    const char* what;
    const char* name;
    std::function<void(ProofModel&)> build;
  } cases[] = {
      {"256 codes of every size, DVI and phantom characters, a busy program", "Odd_Font#1&^x",
       [](ProofModel& m) {
         m.settings().vTitle = "Odd {title} with 100% of \\TeX's #specials$ &c. ~^_ !`?`";
         m.settings().header.data.codingScheme = "TEX TEXT";
         m.Font(1, "a-font-with-a-name-much-too-long-for-a-cell");
         for (int c = 0; c < 256; ++c) m.Map(static_cast<uint8_t>(c), c % 2, static_cast<uint8_t>(c));
         m.Map(0, 0, 0, 0.0L, 0.0L, 0.0L);
         m.Map(1, 0, 1, 150.0L, 1.0L, 0.0L);       // 15 design sizes wide
         m.Map(2, 0, 2, 5.0L, 150.0L, 0.0L);       // and high
         m.Map(3, 0, 3, 5.0L, 0.1L, 150.0L);       // and deep
         m.Map(4, 0, 4, -50.0L, 6.0L, 0.0L);       // a negative width
         m.Map(5, 0, 5, 5.0L, 12.0L, 12.0L);       // taller than its room
         m.Map('o', 0, 'o', 150.0L);               // a word wider than the line
         m.Dvi(6);
         m.Map(7, 0, 7).phantom = true;
         FontModel& f = m.ctx.model;
         m.settings().boundaryChar = 0;
         m.settings().boundaryCharUsed = true;
         m.Ligs(f.joinedBoundaryList, "KRN A -0.05; /LIG/>> B C");
         for (int c = 30; c < 200; ++c)
           m.Ligs(f.joinedLigList, "LABEL #" + std::to_string(c) + "; KRN #0 0.02; KRN #" +
                                       std::to_string(c + 1) + " " + std::to_string(-0.01 * (c % 7)) +
                                       "; LIG #1 #3; STOP");
         for (uint8_t c = 200; c < 220; ++c) {
           m.Char(c).largerKind = LargerKind::NextLarger;
           m.Char(c).nextLarger = static_cast<uint8_t>(c + 1);
         }
         m.Map(221, 0, 221, 5.0L, 0.0L, 140.0L);
         m.Char(220).largerKind = LargerKind::VarCharRep;
         m.Char(220).varTop = 221;
         m.Char(220).varRep = 222;
       }},
      {"a font of 1000pt with a few characters", "big",
       [](ProofModel& m) {
         m.settings().header.data.designSize = 1000.0L;
         m.settings().header.data.designUnits = 1000.0L;
         for (uint8_t c : {'a', 'f', 'i', 'o', 'T'}) m.Map(c, 0, c, 500.0L, 700.0L, 200.0L);
       }},
      {"a font of 1pt", "tiny",
       [](ProofModel& m) {
         m.settings().header.data.designSize = 1.0L;
         for (uint8_t c : {'a', 'f', 'i', 'o', 'T'}) m.Map(c, 0, c, 5.0L, 7.0L, 2.0L);
       }},
      {"no character at all", "EMPTY", [](ProofModel&) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    ProofModel m;
    m.settings().outputName = std::string(c.name) + ".VPL";
    c.build(m);
    // As the run sequence does once the header sources are read.
    CorrectDesignValues(m.ctx.report, m.ctx.model.settings.header.data);
    PrepareOutput(m.ctx.report, m.ctx.model);
    MemoryLineSink vpl, sheet;
    WriteVpl(m.ctx.model, m.ctx.Now(), vpl);
    WriteProofSheet(m.ctx.model, m.ctx.Now(), sheet);
    std::string vplText, sheetText;
    for (const std::string& line : vpl.lines) vplText += line + "\r\n";
    for (const std::string& line : sheet.lines) sheetText += line + "\r\n";
    const std::string n = c.name;
    dir.Write(n + ".VPL", vplText);
    dir.Write(n + "-proof.tex", sheetText);
    const std::string compile = "vptovf '" + n + ".VPL' '" + n + ".vf' '" + n + ".tfm' >vptovf.out 2>&1";
    ASSERT_EQ(std::system(compile.c_str()), 0) << ReadFileBytes("vptovf.out");
    const std::string typeset = "MKTEXTFM=0 tex -interaction=nonstopmode -halt-on-error '" + n +
                                "-proof' >tex.out 2>&1";
    EXPECT_EQ(std::system(typeset.c_str()), 0) << ReadFileBytes("tex.out");
    std::istringstream log(ReadFileBytes(n + "-proof.log"));
    std::string bad;
    for (std::string line; std::getline(log, line);)
      if (line.rfind("!", 0) == 0 || line.find("Overfull") != std::string::npos ||
          line.find("Underfull") != std::string::npos ||
          line.find("Missing character") != std::string::npos)
        bad += line + "\n";
    EXPECT_EQ(bad, "");
  }
}

}  // namespace
}  // namespace glymix
