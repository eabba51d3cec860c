// Which font is the header font, and how the sources are merged.

#include "engine/header_sources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/test_context.h"

namespace glymix {
namespace {

using Lines = std::vector<std::string>;

TEST(HeaderSources, TheHeaderFontIsFontZeroUnlessTheTableNamesAnother) {
  struct Case {
    int16_t headerFont;
    int defined;    // the one defined slot, -1 for none
    int expected;   // the slot found, -1 for none
    bool reported;  // "Font number n is not defined"
  };
  const Case cases[] = {
      {kHeaderFontNotGiven, 0, 0, false}, {kHeaderFontNotGiven, 2, -1, true},
      {2, 2, 2, false},                   {3, 2, -1, true},
      {-1, 0, -1, false},                 {kMaxFont + 1, 0, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.headerFont);
    testing::TestContext t;
    FontModel& m = t.ctx.model;
    m.settings.headerFont = c.headerFont;
    if (c.defined >= 0) m.slots[static_cast<std::size_t>(c.defined)].defined = true;
    HeaderSources sources(t.ctx.report, m);
    const FontSlot* slot = sources.HeaderFont();
    EXPECT_EQ(slot, c.expected < 0 ? nullptr : &m.slots[static_cast<std::size_t>(c.expected)]);
    EXPECT_EQ(t.ConsoleLines().size(), c.reported ? 1u : 0u);
    EXPECT_EQ(m.settings.headerFont, c.headerFont) << "the table's setting stays as given";
  }
}

TEST(HeaderSources, TheFontIsMergedAtItsFontAtAndTheFileAtItsOwnSize) {
  testing::TestContext t;
  FontModel& m = t.ctx.model;
  HeaderSources sources(t.ctx.report, m);
  FontSlot slot;
  slot.fontAt = 20.0L;
  slot.fontAtGiven = true;
  HeaderTriple font;
  // Into the MAP TABLE's units (points, by default): a QUAD of one design
  // size of a 10 pt font used at 20 pt is 20 pt.
  font.fontDimen[6] = 1.0L;
  font.given.fontDimen[6] = true;
  sources.MergeHeaderFont(slot, font);
  EXPECT_EQ(m.settings.header.fontDimen[6], 20.0L);

  HeaderTriple file;
  file.data.family = "FILE";
  file.given.family = true;
  file.fontDimen[5] = 0.5L;  // XHEIGHT, at the file's own 10 pt: 5 pt
  file.given.fontDimen[5] = true;
  sources.MergeHeaderFile(file);
  EXPECT_EQ(m.settings.header.data.family, "FILE");
  EXPECT_EQ(m.settings.header.fontDimen[5], 5.0L);

  m.settings.header.data.designSize = 0.5L;
  sources.Finish();
  EXPECT_EQ(m.settings.header.data.designSize, 1.0L);
  EXPECT_EQ(t.ConsoleLines().size(), 2u);  // DESIGNSIZE < 1.0, and what it is set to
}

}  // namespace
}  // namespace glymix
