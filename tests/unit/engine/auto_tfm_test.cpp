// AUTOTFM: TFM data for the codes that give none, by the font's or the global rule.

#include "engine/auto_tfm.h"

#include <gtest/gtest.h>

#include "unit/test_context.h"

namespace glymix {
namespace {

using testing::TestContext;

TEST(ApplyAutoTfm, GlobalRuleReplacesTheFontRule) {
  TestContext t;
  FontModel& m = t.ctx.model;
  m.slots[1].defined = true;
  m.slots[1].autoTfmMode = AutoTfmMode::AutoTfmMapChar;
  m.slots[1].autoTfmFont = 3;
  m.slots[1].autoTfmWidth = true;
  VirtualChar& x = m.chars['x'];
  x.glyph = GlyphSource::Mapped;
  x.map.font = 1;
  x.map.character = 'y';
  VirtualChar& z = m.chars['z'];  // its own TFM data: untouched
  z.glyph = GlyphSource::Mapped;
  z.map.font = 1;
  z.tfm.given = true;
  ApplyAutoTfm(m.settings.options, m.slots, m.chars);
  EXPECT_TRUE(x.tfm.data);
  EXPECT_EQ(x.tfm.character, 'y');
  EXPECT_EQ(x.tfm.font, 3);
  EXPECT_TRUE(x.autoTfmWidth);
  EXPECT_FALSE(z.tfm.data);

  m.settings.options.autoTfmMode = AutoTfmMode::AutoTfmChar;
  m.settings.options.autoTfmFont = 4;
  x.tfm.given = false;
  ApplyAutoTfm(m.settings.options, m.slots, m.chars);
  EXPECT_EQ(x.tfm.character, 'x');
  EXPECT_EQ(x.tfm.font, 4);
  EXPECT_FALSE(x.autoTfmWidth);
}

// The codes whose TFM character became their mapped one are marked, so
// that a SETCHAR given by glyph name names the TFM character too.
TEST(ApplyAutoTfm, MarksTheCodesThatTakeTheirMappedCharacter) {
  TestContext t;
  FontModel& m = t.ctx.model;
  for (int f : {1, 2}) m.slots[static_cast<std::size_t>(f)].defined = true;
  m.slots[1].autoTfmMode = AutoTfmMode::AutoTfmMapChar;
  m.slots[2].autoTfmMode = AutoTfmMode::AutoTfmChar;
  for (uint8_t c : {uint8_t{'a'}, uint8_t{'b'}}) {
    m.chars[c].glyph = GlyphSource::Mapped;
    m.chars[c].map.font = c == 'a' ? 1 : 2;
  }
  std::bitset<256> mapped;
  ApplyAutoTfm(m.settings.options, m.slots, m.chars, &mapped);
  EXPECT_TRUE(mapped['a']);
  EXPECT_FALSE(mapped['b']);
  EXPECT_EQ(mapped.count(), 1u);
}

}  // namespace
}  // namespace glymix
