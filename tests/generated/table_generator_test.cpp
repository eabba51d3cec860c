// The generator on its own, without TeX's tools: tables are reproducible,
// well-formed MAP TABLE text, and over a few hundred seeds they use every
// feature they are meant to exercise.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "property_list.h"
#include "table_generator.h"

namespace glymix_gen {
namespace {

// Two small fonts in the manner of cmr10 and ecrm1000: a 7-bit text font
// with kerns, an 8-bit one with a boundary character, and a math font.
std::vector<FontSummary> TestFonts() {
  std::vector<FontSummary> fonts(3);
  fonts[0].name = "cmr10";
  fonts[0].codingScheme = "TEX TEXT";
  fonts[1].name = "ecrm1000";
  fonts[1].codingScheme = "EXTENDED TEX FONT ENCODING - LATIN";
  fonts[1].boundaryChar = 23;
  fonts[2].name = "cmex10";
  fonts[2].codingScheme = "TEX MATH EXTENSION";
  for (int f = 0; f < 3; ++f)
    for (int c = 0; c < (f == 1 ? 256 : 128); ++c) {
      FontSummary& font = fonts[static_cast<std::size_t>(f)];
      const std::size_t i = static_cast<std::size_t>(c);
      font.present[i] = true;
      font.wd[i] = 5.0L;
      font.ht[i] = 6.8L;
      font.dp[i] = c % 3 == 0 ? 1.9L : 0.0L;
      if (c >= 'A' && c <= 'Z') font.partners[i] = {'a', 'o', static_cast<std::uint8_t>(c)};
    }
  return fonts;
}

std::vector<GeneratedTable> Tables(int count) {
  const std::vector<FontSummary> fonts = TestFonts();
  std::vector<GeneratedTable> tables;
  for (int seed = 1; seed <= count; ++seed) tables.push_back(GenerateTable(static_cast<std::uint64_t>(seed), fonts));
  return tables;
}

TEST(TableGenerator, ASeedGivesOneTableAndSeedsDiffer) {
  const std::vector<FontSummary> fonts = TestFonts();
  std::set<std::string> texts;
  for (std::uint64_t seed = 1; seed <= 100; ++seed) {
    const GeneratedTable a = GenerateTable(seed, fonts);
    EXPECT_EQ(a.text, GenerateTable(seed, fonts).text) << "seed " << seed;
    EXPECT_EQ(a.seed, seed);
    texts.insert(a.text);
  }
  EXPECT_EQ(texts.size(), 100u);
}

TEST(TableGenerator, TablesAreWellFormedText) {
  static const std::set<std::string> kTopLevel = {
      "OUTPUT",  "SAVETABLE", "OPTIONS",   "OPTION",     "MAPFONT",    "FONT",     "BOUNDARYCHAR",
      "BCHAR",   "TBFUNITS",  "TBFSIZE",   "VTITLE",     "SETMAPFONT", "SETTFMFONT", "LIGTABLE",
      "DISCARDCHAR", "NOAUTOADDCHAR", "HEADER", "CHARACTER", "CHAR", "COMMENT", "VARIABLE",
      "IF-NDEF", "ENDIF"};
  for (const GeneratedTable& table : Tables(400)) {
    SCOPED_TRACE("seed " + std::to_string(table.seed) + ":\n" + table.text);
    int depth = 0;
    std::istringstream lines(table.text);
    for (std::string line; std::getline(lines, line);) {
      // Lines are read up to 255 characters only.
      EXPECT_LT(line.size(), 255u);
      for (char c : line) {
        EXPECT_TRUE(c >= 32 && c <= 126) << "byte " << static_cast<int>(static_cast<unsigned char>(c));
        if (c == '(') ++depth;
        if (c == ')') --depth;
        ASSERT_GE(depth, 0);
      }
    }
    EXPECT_EQ(depth, 0);
    std::vector<glymix_it::PlNode> nodes;
    ASSERT_NO_THROW(nodes = glymix_it::ParsePropertyList(table.text));
    std::set<int> slots;
    for (const glymix_it::PlNode& node : nodes) {
      EXPECT_TRUE(kTopLevel.count(node.name)) << node.name;
      if ((node.name == "MAPFONT" || node.name == "FONT") && node.words.size() == 2) slots.insert(std::stoi(node.words[1]));
    }
    EXPECT_GE(slots.size(), 2u);
    EXPECT_LE(slots.size(), 4u);
    EXPECT_GE(table.fonts.size(), 1u);
    for (const std::string& font : table.fonts) EXPECT_NE(table.text.find(font), std::string::npos) << font;
  }
}

// Every operator the brief of the generator names appears in some table,
// and the mistakes stay rare: most tables are what a designer means.
TEST(TableGenerator, SeedsCoverTheFeaturesAndMostTablesAreValid) {
  const std::vector<std::string> kFeatures = {
      "(FULL)", "(7TO7)", "(7TO8)", "(8TO8)", "(8TO7)", "(INCLUDECHAR", "(SELECTFONT", "(SETCHAR",
      "(TFMCHAR", "(TFMFONT", "(NEXTLARGER", "(VARCHAR", "(SETDVI", "(PUSH)", "(POP)", "(MOVERIGHT",
      "(MOVELEFT", "(MOVEUP", "(MOVEDOWN", "(SETRULE", "(SPECIAL", "(BOUNDARYCHAR", "(LIGTABLE",
      "(LIG ", "(/LIG/> ", "(KRN", "(SKIP", "(LABEL BOUNDARYCHAR)", "(DISCARDCHAR", "(NOAUTOADDCHAR",
      "(FONTAT", "(HEADER", "(FONTDIMEN", "(DESIGNSIZE", "(TBFSIZE", "(TBFUNITS", "(SETMAPFONT",
      "(SETTFMFONT", "(CHARWD", "(CHARHT", "(AUTOTFMWIDTH)", "(VTITLE", "(OPTIONS", "(SAVETABLE",
      "(VARIABLE"};
  std::map<std::string, int> seen;
  int unbalanced = 0;
  const std::vector<GeneratedTable> tables = Tables(500);
  for (const GeneratedTable& table : tables) {
    for (const std::string& f : kFeatures)
      if (table.text.find(f) != std::string::npos) ++seen[f];
    // PUSH and POP of each DVI list, counted over the table.
    std::size_t pushes = 0, pops = 0;
    for (std::size_t p = table.text.find("(PUSH)"); p != std::string::npos; p = table.text.find("(PUSH)", p + 1)) ++pushes;
    for (std::size_t p = table.text.find("(POP)"); p != std::string::npos; p = table.text.find("(POP)", p + 1)) ++pops;
    if (pushes != pops) ++unbalanced;
  }
  for (const std::string& f : kFeatures) EXPECT_GT(seen[f], 0) << f << " never appears";
  EXPECT_GT(unbalanced, 0);
  EXPECT_LT(unbalanced, static_cast<int>(tables.size()) / 20);
}

TEST(TableGenerator, FewFontsGiveATableOverWhatThereIs) {
  std::vector<FontSummary> one = {TestFonts()[0]};
  const GeneratedTable table = GenerateTable(7, one);
  EXPECT_EQ(table.fonts, std::vector<std::string>{"cmr10"});
  EXPECT_NO_THROW(glymix_it::ParsePropertyList(table.text));
  EXPECT_NO_THROW(glymix_it::ParsePropertyList(GenerateTable(7, {}).text));
}

}  // namespace
}  // namespace glymix_gen
