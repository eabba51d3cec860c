// The check that TeX and the drivers find every font a virtual font
// selects, over a search that knows a few fonts.

#include "engine/base_font_check.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "unit/test_context.h"

namespace glymix {
namespace {

// Answers each lookup from sets that the test fills, so the check runs without a TeX tree. A font
// missing from a set is one that this kind of search does not find.
struct KnownFonts : BaseFontSearch {
  std::set<std::string> tfm, vf, mf, mapped;
  std::string mapFile = "/tex/pdftex.map";
  std::map<std::string, int> asked;  // TFM lookups by name
  bool HasTfm(const std::string& n) override {
    // The subscript creates an entry at the first lookup, so a name with no entry in asked was
    // never looked up.
    ++asked[n];
    return tfm.count(n) > 0;
  }
  bool HasVf(const std::string& n) override { return vf.count(n) > 0; }
  bool HasMetafontSource(const std::string& n) override { return mf.count(n) > 0; }
  std::string MapFile() override { return mapFile; }
  bool HasMapLine(const std::string& n) override { return mapped.count(n) > 0; }
};

void UseFont(FontModel& m, int n, const std::string& name, bool used = true) {
  m.slots[static_cast<std::size_t>(n)].defined = true;
  m.slots[static_cast<std::size_t>(n)].used = used;
  m.slots[static_cast<std::size_t>(n)].fontName = name;
}

TEST(BaseFontCheck, WarnsAboutEachFontTeXOrTheDriversWouldMiss) {
  testing::TestContext t;
  FontModel& m = t.ctx.model;
  UseFont(m, 0, "mapped");
  UseFont(m, 1, "fromsource");
  UseFont(m, 2, "virtual");
  UseFont(m, 3, "nomap");
  UseFont(m, 4, "notfm");
  UseFont(m, 5, "unused", false);
  UseFont(m, 6, "dir/mapped.pl");  // the same font again, by the name the VPL gives it
  KnownFonts search;
  // mapped, fromsource and virtual each have a TFM file and one way to be drawn: a map line, a
  // METAFONT source or a VF file. nomap has the TFM file alone, and notfm has nothing. unused has
  // no way to be drawn either and would bring a warning if the check did not pass over fonts that
  // are not used.
  search.tfm = {"mapped", "fromsource", "virtual", "nomap", "unused"};
  search.mapped = {"mapped"};
  search.mf = {"fromsource"};
  search.vf = {"virtual"};
  CheckBaseFontsFound(t.ctx.report, m, search);
  // Each failing font gets one warning: notfm has no map line either, but only its missing TFM
  // file is reported.
  EXPECT_EQ(
      t.ConsoleLines(),
      (std::vector<std::string>{
          "*** Warning : The drivers cannot draw font D 3 (nomap): it has",
          "              no line in /tex/pdftex.map",
          "              and no METAFONT source; add a line for nomap to a map file",
          "              and enable it (updmap-user --enable Map=FILE.map), or install its .mf "
          "files",
          "*** Warning : TeX's file search does not find the TFM file of font D 4 (notfm):",
          "              pdftex, dvipdfmx and dvips need it to set the virtual font;",
          "              put notfm.tfm into your TeX tree (TEXMFHOME) or where TEXFONTS points"}));
  EXPECT_FALSE(t.ctx.state.errorFlag);
  EXPECT_EQ(search.asked.count("unused"), 0u);
  // Fonts 0 and 6 come down to the same name once directory and extension are removed, so the
  // search is asked once for both.
  EXPECT_EQ(search.asked["mapped"], 1);
}

TEST(BaseFontCheck, SaysWhenThereIsNoMapFileAtAll) {
  testing::TestContext t;
  UseFont(t.ctx.model, 0, "nomap");
  KnownFonts search;
  search.tfm = {"nomap"};
  search.mapFile = "";
  CheckBaseFontsFound(t.ctx.report, t.ctx.model, search);
  const std::vector<std::string> lines = t.ConsoleLines();
  // The second line is read next, so the test has to stop here if there are fewer.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "              no map line (TeX's file search finds no pdftex.map)");
}

}  // namespace
}  // namespace glymix
