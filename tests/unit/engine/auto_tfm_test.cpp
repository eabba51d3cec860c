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

}  // namespace
}  // namespace glymix
