// PHANTOM: a code without a choice of its own takes its font's.

#include "engine/phantom.h"

#include <gtest/gtest.h>

#include "unit/test_context.h"

namespace glymix {
namespace {

using testing::TestContext;

TEST(ApplyPhantom, TakesTheFontDefaultUnlessGiven) {
  TestContext t;
  FontModel& m = t.ctx.model;
  m.slots[2].defined = true;
  m.slots[2].phantom = true;
  for (uint8_t c : {'a', 'b', 'c'}) {
    m.chars[c].glyph = GlyphSource::Mapped;
    m.chars[c].map.font = 2;
  }
  m.chars['b'].given.phantom = m.chars['b'].phantom;
  m.chars['c'].map.font = 3;  // not defined
  ApplyPhantom(m.slots, m.chars);
  EXPECT_TRUE(m.chars['a'].phantom);
  EXPECT_FALSE(m.chars['b'].phantom);
  EXPECT_FALSE(m.chars['c'].phantom);
}

}  // namespace
}  // namespace glymix
