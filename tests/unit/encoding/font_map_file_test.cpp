// Map-file lines as pdftex.map and psfonts.map have them.

#include "encoding/font_map_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/tex_file_search.h"

namespace glymix {
namespace {

TEST(FontMapFile, FieldsOfALine) {
  // The rows vary how a file is marked: <, <<, <[ and < followed by a blank. The .enc suffix, not
  // the mark, makes a file the encoding: both <8r.enc and <[8r.enc do. Quoted PostScript text is
  // no field even though it holds several words, the PostScript name may be missing, and a
  // trailing carriage return is dropped.
  const struct {
    const char* line;
    FontMapLine entry;
  } cases[] = {
      {"cmr10 CMR10 <cmr10.pfb", {"cmr10", "CMR10", "", "cmr10.pfb"}},
      {"ecrm1000 SFRM1000 \" T1Encoding ReEncodeFont \" <cm-super-t1.enc <sfrm1000.pfb",
       {"ecrm1000", "SFRM1000", "cm-super-t1.enc", "sfrm1000.pfb"}},
      {"pplr8r URWPalladioL-Roma \"TeXBase1Encoding ReEncodeFont\" <8r.enc <<uplr8a.pfb",
       {"pplr8r", "URWPalladioL-Roma", "8r.enc", "uplr8a.pfb"}},
      {"rpsyr Symbol < usyr.pfb", {"rpsyr", "Symbol", "", "usyr.pfb"}},
      {"ptmr8r\tTimes-Roman\t<[8r.enc <utmr8a.pfb",
       {"ptmr8r", "Times-Roman", "8r.enc", "utmr8a.pfb"}},
      {"psyr Symbol", {"psyr", "Symbol", "", ""}},
      {"cmex10 <cmex10.pfb\r", {"cmex10", "", "", "cmex10.pfb"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::vector<FontMapLine> lines = ParseFontMap(c.line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].tfmName, c.entry.tfmName);
    EXPECT_EQ(lines[0].psName, c.entry.psName);
    EXPECT_EQ(lines[0].encodingFile, c.entry.encodingFile);
    EXPECT_EQ(lines[0].fontFile, c.entry.fontFile);
  }
}

TEST(FontMapFile, CommentsAndBlankLinesAreSkippedAndTheFirstLineOfANameWins) {
  const std::vector<FontMapLine> lines = ParseFontMap(
      "% pdftex.map\n"
      "#comment\n* star\n; semicolon\n\n   \t\n"
      "cmr10 CMR10 <cmr10.pfb\n"
      "cmr10 Other <other.pfb\n"
      "cmti10 CMTI10 <cmti10.pfb");
  // Parsing keeps both cmr10 lines, so three entries remain; it is the lookup that prefers the
  // first of them.
  ASSERT_EQ(lines.size(), 3u);
  const FontMapLine* cmr10 = FindFontMapLine(lines, "cmr10");
  ASSERT_NE(cmr10, nullptr);
  EXPECT_EQ(cmr10->psName, "CMR10");
  ASSERT_NE(FindFontMapLine(lines, "cmti10"), nullptr);
  EXPECT_EQ(FindFontMapLine(lines, "cmr"), nullptr);
  EXPECT_EQ(FindFontMapLine(lines, "CMR10"), nullptr);  // TFM names are case-sensitive
}

// The names FontMapNames reads are the names of ParseFontMap's lines.
void ExpectSameNames(std::string_view text) {
  std::vector<std::string> parsed;
  for (const FontMapLine& line : ParseFontMap(text)) parsed.push_back(line.tfmName);
  std::vector<std::string> named;
  // The views are copied into strings so that the two vectors compare as a whole, which makes
  // order and repeated names count.
  for (std::string_view name : FontMapNames(text)) named.emplace_back(name);
  EXPECT_EQ(named, parsed);
}

TEST(FontMapFile, TheNamesAloneAreTheNamesOfTheLines) {
  // No expected names are written down; the two readers only have to agree. The texts take them
  // through comments, lines that begin with a file mark or a quote, carriage returns, blank lines
  // and a last line without a newline.
  const char* texts[] = {
      "cmr10 CMR10 <cmr10.pfb\n  \tcmti10\tCMTI10 <cmti10.pfb\r\n",
      "% c\n# c\n* c\n; c\n<cmr10.pfb\n\"quoted\" x\n\n \t\r\nlast",
      "a\nb \"x y\" <e.enc\nc\r",
      "",
      "\n\n",
      "   lone",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    ExpectSameNames(text);
  }
}

TEST(FontMapFile, TheNamesOfTexLivesOwnMap) {
  const std::string path = FindTexFile("pdftex.map", TexFileFormat::FontMap);
  // The test depends on the TeX installation, so a machine without the map skips it instead of
  // failing.
  if (path.empty()) GTEST_SKIP() << "TeX's file search finds no pdftex.map";
  // Binary mode hands over the line ends as they are stored, so both readers see the bytes of the
  // real file.
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(text.empty()) << path;
  ExpectSameNames(text);
}

}  // namespace
}  // namespace glymix
