// The proof sheet of every example of examples/ (and every table of
// tables/), judged by TeX's own tools: glymix writes it with /P, and with
// /V the VF and TFM files of the font that the sheet loads, tex must typeset it
// without an error, a bad box or a missing character, dvitype shows what
// the page sets in the virtual font, and dvicopy's copy of the page, in
// which every character of the virtual font has become what its MAP sets,
// shows that each cell of the chart holds the real font's character that
// its label names. Without TeX's tools the checks are skipped.

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "example_run.h"

namespace fs = std::filesystem;

namespace glymix_it {
namespace {

// The font that labels the cells of the chart, and no other text.
constexpr const char* kLabelFont = "cmtt8";

// One example run, then its proof sheet typeset and copied.
struct ProofRun {
  std::unique_ptr<ExampleRun> example;
  std::string skipReason;
  std::string error;     // a step before the checks failed
  std::string name;      // the virtual font's name: the OUTPUT name
  ToolResult glymix;
  std::string sheet;     // <name>-proof.tex
  std::string glymixLog;
  ToolResult tex;
  std::string texLog;
  std::string listing;            // dvitype's listing of the sheet
  std::vector<DviGlyph> page;     // what the sheet sets
  std::vector<DviGlyph> real;     // what dvicopy's copy of it sets
};

std::unique_ptr<ProofRun> MakeProofRun(const ExampleSpec& spec) {
  auto run = std::make_unique<ProofRun>();
  run->example = RunExample(spec);
  const ExampleRun& ex = *run->example;
  const std::vector<std::string> missing = MissingTools({"tex", "dvitype", "dvicopy"});
  if (!ex.skipReason.empty() || !missing.empty()) {
    run->skipReason = !ex.skipReason.empty() ? ex.skipReason : "tex, dvitype or dvicopy is not installed";
    return run;
  }
  if (!ex.setupError.empty() || !ex.vplWritten || ex.vptovf.status != 0 || !ex.output) {
    run->error = "the example run failed: " + ex.setupError + ex.glymix.out + ex.vptovf.out +
                 ex.vptovf.err + ex.outputError;
    return run;
  }
  run->name = spec.vplName.substr(0, spec.vplName.rfind('.'));
  const std::string& n = run->name;
  const EnvList env = ex.TexEnv();
  EnvList glymixEnv = env;
  glymixEnv.emplace_back("SOURCE_DATE_EPOCH", "1728291907");
  run->glymix = RunTool(ex.dir, {GLYMIX_EXE, spec.name, "/P", "/V"}, glymixEnv);
  for (const auto& entry : fs::directory_iterator(ex.dir))
    if (entry.path().filename() == spec.name + ".log" || entry.path().filename() == spec.name + ".LOG")
      run->glymixLog = ReadFileBytes(entry.path());
  const fs::path sheet = ex.dir / (n + "-proof.tex");
  if (!fs::exists(sheet)) {
    run->error = "glymix " + spec.name + " /P wrote no " + sheet.filename().string() + ":\n" +
                 run->glymix.out;
    return run;
  }
  run->sheet = ReadFileBytes(sheet);

  // The font the sheet loads, under the name it loads it by.
  for (const char* extension : {".vf", ".tfm"})
    if (!fs::exists(ex.dir / (n + extension))) {
      run->error = "glymix " + spec.name + " /P /V wrote no " + n + extension + ":\n" + run->glymix.out;
      return run;
    }
  run->tex = RunTool(ex.dir, {"tex", "-interaction=nonstopmode", "-halt-on-error", n + "-proof"}, env);
  run->texLog = ReadFileBytes(ex.dir / (n + "-proof.log"));
  if (run->tex.status != 0 || !fs::exists(ex.dir / (n + "-proof.dvi"))) {
    run->error = "tex " + n + "-proof failed:\n" + run->tex.out + run->tex.err;
    return run;
  }
  const ToolResult listing = RunTool(ex.dir, {"dvitype", n + "-proof.dvi"}, env);
  if (listing.status != 0) {
    run->error = "dvitype " + n + "-proof.dvi failed:\n" + listing.out + listing.err;
    return run;
  }
  run->listing = listing.out;
  run->page = ReadDvitypeListing(listing.out);
  const ToolResult copy = RunTool(ex.dir, {"dvicopy", n + "-proof.dvi", n + "-real.dvi"}, env);
  if (copy.status != 0 || copy.out.find("No errors were found") == std::string::npos) {
    run->error = "dvicopy " + n + "-proof.dvi reports:\n" + copy.out + copy.err;
    return run;
  }
  const ToolResult realListing = RunTool(ex.dir, {"dvitype", n + "-real.dvi"}, env);
  if (realListing.status != 0) {
    run->error = "dvitype " + n + "-real.dvi failed:\n" + realListing.out + realListing.err;
    return run;
  }
  run->real = ReadDvitypeListing(realListing.out);
  return run;
}

// Each example's sheet is made once per test process.
RunCache<ProofRun>& ProofRuns() {
  static RunCache<ProofRun> runs(MakeProofRun, [](const ProofRun& r) {
    return r.example ? r.example->dir : fs::path();
  });
  return runs;
}

class CleanUpProofRuns : public ::testing::Environment {
 public:
  void TearDown() override { ProofRuns().CleanUp(); }
};
const auto* const kCleanUp = ::testing::AddGlobalTestEnvironment(new CleanUpProofRuns);

void RequireSheet(const ProofRun& run) {
  if (!run.skipReason.empty()) GTEST_SKIP() << run.skipReason;
  ASSERT_TRUE(run.error.empty()) << run.error;
}

#define REQUIRE_SHEET(run)                          \
  do {                                              \
    RequireSheet(run);                              \
    if (IsSkipped() || HasFatalFailure()) return;   \
  } while (false)

std::string Octal(int c) {
  std::ostringstream out;
  out << "O " << std::oct << c;
  return out.str();
}

using Glyph = std::pair<std::string, int>;  // a font's name and a code

std::string Describe(const std::vector<Glyph>& glyphs) {
  std::string text;
  for (const Glyph& g : glyphs) text += (text.empty() ? "" : ", ") + g.first + " " + Octal(g.second);
  return text.empty() ? "nothing" : text;
}

// The characters that a character of the virtual font sets in its real
// fonts, by its MAP.
std::vector<Glyph> MapGlyphs(const FontFile& font, int code) {
  std::vector<Glyph> glyphs;
  for (const GlyphCommand& c : font.chars[code].map)
    if (c.kind == GlyphCommand::SetChar) glyphs.emplace_back(c.font, c.code);
  return glyphs;
}

// What dvicopy's copy sets for each character of the sheet: a character
// of a real font stands for itself, one of the virtual font for what its
// MAP sets. Walks both pages together; a difference is reported.
std::vector<std::vector<Glyph>> Devirtualised(const ProofRun& run, std::string& difference) {
  const FontFile& font = *run.example->output;
  std::vector<std::vector<Glyph>> result;
  std::size_t j = 0;
  for (std::size_t i = 0; i < run.page.size(); ++i) {
    const DviGlyph& g = run.page[i];
    const std::vector<Glyph> want =
        g.font == run.name ? MapGlyphs(font, g.code) : std::vector<Glyph>{{g.font, g.code}};
    std::vector<Glyph> got;
    for (std::size_t k = 0; k < want.size() && j < run.real.size(); ++k, ++j)
      got.emplace_back(run.real[j].font, run.real[j].code);
    if (got != want && difference.empty())
      difference = "character " + std::to_string(i + 1) + " of the sheet, " + g.font + " " +
                   Octal(g.code) + ", becomes " + Describe(got) + ", expected " + Describe(want);
    result.push_back(got);
  }
  if (j != run.real.size() && difference.empty())
    difference = "the copy sets " + std::to_string(run.real.size() - j) + " characters more";
  return result;
}

// The codes of the virtual font, in order.
std::vector<int> FontCodes(const FontFile& font) {
  std::vector<int> codes;
  for (int c = 0; c < 256; ++c)
    if (font.chars[c].present) codes.push_back(c);
  return codes;
}

// One cell of the chart: the virtual font's character and the lines of
// its label, read back from the label font's characters after it.
struct Cell {
  std::size_t index = 0;  // of the glyph in the sheet's page
  int code = 0;
  std::vector<std::string> label;
};

// The chart comes first among everything set in the virtual font: its
// cells in the order of their codes, each followed by its label.
std::vector<Cell> ChartCells(const ProofRun& run) {
  const std::size_t count = FontCodes(*run.example->output).size();
  std::vector<Cell> cells;
  for (std::size_t i = 0; i < run.page.size() && cells.size() < count; ++i) {
    if (run.page[i].font != run.name) continue;
    Cell cell;
    cell.index = i;
    cell.code = run.page[i].code;
    long v = 0;
    for (std::size_t k = i + 1; k < run.page.size() && run.page[k].font == kLabelFont; ++k) {
      if (cell.label.empty() || run.page[k].v != v) cell.label.emplace_back();
      v = run.page[k].v;
      cell.label.back() += static_cast<char>(run.page[k].code);
    }
    cells.push_back(cell);
  }
  return cells;
}

// A code as a label shows it: '101 (octal), "41 (hexadecimal) or 65.
// A code's octal digits without leading zeros, as the labels show it.
std::string OctalDigits(int code) {
  std::ostringstream s;
  s << std::oct << code;
  return s.str();
}

int LabelCode(const std::string& text) {
  if (text.empty()) return -1;
  try {
    if (text[0] == '\'') return std::stoi(text.substr(1), nullptr, 8);
    if (text[0] == '"') return std::stoi(text.substr(1), nullptr, 16);
    return std::stoi(text);
  } catch (const std::exception&) {
    return -1;
  }
}

class ProofSheetTest : public ::testing::TestWithParam<std::string> {
 protected:
  const ExampleSpec& Spec() const { return SpecNamed(GetParam()); }
  const ProofRun& Run() const { return ProofRuns().Get(Spec()); }
  void TearDown() override {
    if (HasFailure()) ProofRuns().Keep(Spec().name);
  }
};

TEST_P(ProofSheetTest, GlymixWritesItBesideTheVplAndSaysSo) {
  const ProofRun& run = Run();
  REQUIRE_SHEET(run);
  EXPECT_EQ(run.glymix.status, 0) << run.glymix.out;
  const std::string line = "File " + run.name + "-proof.tex is used for the PROOF sheet";
  EXPECT_NE(run.glymix.out.find(line), std::string::npos) << run.glymix.out;
  EXPECT_NE(run.glymixLog.find(line), std::string::npos) << run.glymixLog;
  // The first comment lines say how TeX finds the font.
  const std::string first = "% " + run.name + "-proof.tex: ";
  EXPECT_EQ(run.sheet.rfind(first, 0), 0u) << run.sheet.substr(0, 200);
  for (const std::string& part : {std::string("%   (glymix wrote them there, as OUTPUT (VF) or /V asked)"),
                                  std::string("TEXFONTS=DIR: VFFONTS=DIR: tex ") + run.name + "-proof"})
    EXPECT_NE(run.sheet.find(part), std::string::npos) << part;
}

TEST_P(ProofSheetTest, TexTypesetsItWithoutErrorsOrBadBoxes) {
  const ProofRun& run = Run();
  REQUIRE_SHEET(run);
  EXPECT_EQ(run.tex.status, 0);
  std::istringstream in(run.texLog);
  std::string bad;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("!", 0) == 0 || line.find("Overfull") != std::string::npos ||
        line.find("Underfull") != std::string::npos || line.find("Missing character") != std::string::npos)
      bad += "  " + line + "\n";
  EXPECT_EQ(bad, "") << "tex " << run.name << "-proof logs:\n" << bad;
}

TEST_P(ProofSheetTest, ChartSetsEveryCodeOfTheFontInOrderAndGreysTheRest) {
  const ProofRun& run = Run();
  REQUIRE_SHEET(run);
  const std::vector<int> codes = FontCodes(*run.example->output);
  std::vector<int> charted;
  for (const Cell& cell : ChartCells(run)) charted.push_back(cell.code);
  EXPECT_EQ(charted, codes) << "the codes the chart sets in " << run.name;
  // An unused code is a grey cell.
  std::size_t grey = 0;
  for (std::size_t at = run.listing.find("color push gray"); at != std::string::npos;
       at = run.listing.find("color push gray", at + 1))
    ++grey;
  EXPECT_EQ(grey, 256 - codes.size());
}

TEST_P(ProofSheetTest, DvicopyMakesEveryGlyphOfWhatItsMapSets) {
  const ProofRun& run = Run();
  REQUIRE_SHEET(run);
  std::string difference;
  Devirtualised(run, difference);
  EXPECT_EQ(difference, "");
}

TEST_P(ProofSheetTest, EachCellShowsTheFontAndCodeItsGlyphComesFrom) {
  const ProofRun& run = Run();
  REQUIRE_SHEET(run);
  std::string difference;
  const std::vector<std::vector<Glyph>> real = Devirtualised(run, difference);
  const std::vector<Cell> cells = ChartCells(run);
  ASSERT_FALSE(cells.empty());
  int checked = 0;
  std::string wrong;
  for (const Cell& cell : cells) {
    const std::vector<GlyphCommand> intent = Spec().glyph(cell.code, run.example->sources);
    std::vector<Glyph> intended;
    for (const GlyphCommand& c : intent)
      if (c.kind == GlyphCommand::SetChar) intended.emplace_back(c.font, c.code);
    const bool single = intent.size() == 1 && intent[0].kind == GlyphCommand::SetChar;
    std::string label;
    for (const std::string& l : cell.label) label += (label.empty() ? "" : " / ") + l;
    const std::vector<Glyph>& got = real[cell.index];
    std::string problem;
    if (single) {
      // The font, the code and, where the font has names, the glyph's name.
      const std::size_t n = cell.label.size();
      const Glyph named = n == 2 || n == 3 ? Glyph{cell.label[0], LabelCode(cell.label[1])}
                                           : Glyph{"", -1};
      const std::string name = Spec().glyphName ? Spec().glyphName(cell.code) : "";
      if (named != intended[0]) problem = "the label names another source";
      else if (got != std::vector<Glyph>{named}) problem = "the glyph is not the one its label names";
      else if ((n == 3 ? cell.label[2] : "") != name) problem = "the label names another glyph";
    } else if (Spec().composedOf.count(cell.code) != 0) {
      // A composite: the base's font, then the base and each accent,
      // "e+'23" (a letter or digit as itself); the accents are set first.
      const Glyph base = intended.back();
      std::string text = std::isalnum(base.second) ? std::string(1, static_cast<char>(base.second))
                                                   : "'" + OctalDigits(base.second);
      for (std::size_t i = 0; i + 1 < intended.size(); ++i) text += "+'" + OctalDigits(intended[i].second);
      // and, where the font has names, the composite's name
      const std::string name = Spec().glyphName ? Spec().glyphName(cell.code) : "";
      std::vector<std::string> want{base.first, text};
      if (!name.empty()) want.push_back(name);
      if (cell.label != want)
        problem = "the label should name the base and its accents";
      else if (got != intended) problem = "the glyph is not what the composite sets";
    } else {
      if (cell.label != std::vector<std::string>{"DVI"}) problem = "the label should be DVI";
      else if (got != intended) problem = "the glyph is not what its DVI commands set";
    }
    if (!problem.empty())
      wrong += "  " + Octal(cell.code) + ": " + problem + ": label \"" + label + "\", glyph " +
               Describe(got) + ", the table maps " + Describe(intended) + "\n";
    ++checked;
  }
  EXPECT_EQ(wrong, "") << "cells of " << run.name << ":\n" << wrong;
  EXPECT_EQ(checked, static_cast<int>(FontCodes(*run.example->output).size()));
}

std::vector<std::string> ExampleNames() {
  std::vector<std::string> names;
  for (const ExampleSpec& s : ExampleSpecs()) names.push_back(s.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(Examples, ProofSheetTest, ::testing::ValuesIn(ExampleNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The math font: after the chart, its NEXTLARGER chains and VARCHAR pieces
// are set in the font, each chain from its smallest size.
TEST(MathmixProofTest, SetsTheChainsOfLargerSizesAfterTheChart) {
  const ProofRun& run = ProofRuns().Get(SpecNamed("mathmix"));
  RequireSheet(run);
  if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) return;
  const std::vector<Cell> cells = ChartCells(run);
  ASSERT_FALSE(cells.empty());
  std::vector<int> after;
  for (std::size_t i = cells.back().index + 1; i < run.page.size(); ++i)
    if (run.page[i].font == run.name) after.push_back(run.page[i].code);
  const std::vector<int> chains = {0150, 0212, 0304, 0234, 0252,                // angle brackets
                                   0151, 0213, 0305, 0235, 0253,
                                   0200, 0220, 0222, 0240, 0260, 0260, 0300, 0302,  // and pieces
                                   0201, 0221, 0223, 0241, 0261, 0261, 0301, 0303};
  ASSERT_GE(after.size(), chains.size());
  EXPECT_EQ(std::vector<int>(after.begin(), after.begin() + static_cast<long>(chains.size())), chains);
  // No sample paragraph for a math font.
  EXPECT_EQ(run.sheet.find("A sample paragraph"), std::string::npos);
}

// The font with 256 codes: every cell in use, none grey.
TEST(EcvirtProofTest, ChartsAll256Codes) {
  const ProofRun& run = ProofRuns().Get(SpecNamed("ecvirt"));
  RequireSheet(run);
  if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(ChartCells(run).size(), 256u);
  EXPECT_EQ(run.listing.find("color push gray"), std::string::npos);
  EXPECT_NE(run.sheet.find("A sample paragraph"), std::string::npos);
}

}  // namespace
}  // namespace glymix_it
