// Map-file lines as pdftex.map and psfonts.map have them.

#include "encoding/font_map_file.h"

#include <gtest/gtest.h>

namespace glymix {
namespace {

TEST(FontMapFile, FieldsOfALine) {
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
  ASSERT_EQ(lines.size(), 3u);
  const FontMapLine* cmr10 = FindFontMapLine(lines, "cmr10");
  ASSERT_NE(cmr10, nullptr);
  EXPECT_EQ(cmr10->psName, "CMR10");
  ASSERT_NE(FindFontMapLine(lines, "cmti10"), nullptr);
  EXPECT_EQ(FindFontMapLine(lines, "cmr"), nullptr);
  EXPECT_EQ(FindFontMapLine(lines, "CMR10"), nullptr);  // TFM names are case-sensitive
}

}  // namespace
}  // namespace glymix
