// The MAP TABLE's own values converted into the virtual font's units.

#include "engine/table_units.h"

#include <gtest/gtest.h>

#include "unit/test_context.h"

namespace glymix {
namespace {

using testing::TestContext;

TEST(ConvertTableValues, ScalesTableUnitsIntoTheOutputUnits) {
  struct Case {
    long double designSize;
    long double quad;
  };
  // The factor is tbfSize x designUnits / (tbfUnits x designSize): 10 x 1000 / (1000 x 10) = 1
  // keeps the quad at 10, and a design size of 20 gives 0.5 and a quad of 5. These values are
  // exact in binary, so EXPECT_EQ is enough.
  for (Case c : {Case{10.0L, 10.0L}, Case{20.0L, 5.0L}}) {
    TestContext t;
    RunSettings& s = t.ctx.model.settings;
    s.tbfUnits = 1000.0L;
    s.tbfSize = 10.0L;
    s.header.data.designUnits = 1000.0L;
    s.header.data.designSize = c.designSize;
    s.header.fontDimen[1] = 0.25L;  // SLANT is a ratio
    s.header.fontDimen[6] = 10.0L;  // QUAD
    ConvertTableValues(s, t.ctx.model.chars);
    EXPECT_EQ(s.header.fontDimen[6], c.quad);
    EXPECT_EQ(s.header.fontDimen[1], 0.25L);
  }
}

TEST(ConvertTableValues, ScalesOnlyGivenMetricsDviValuesAndKerns) {
  TestContext t;
  RunSettings& s = t.ctx.model.settings;
  s.tbfUnits = 2.0L;  // tableScale 10 x 1 / (2 x 10)
  s.tbfSize = 10.0L;
  VirtualChar& a = t.ctx.model.chars['a'];
  a.charWd = 4.0L;
  // The entry in given marks the width as the table's own value; charHt has none and keeps its 4.
  a.given.charWd = a.charWd;
  a.charHt = 4.0L;  // not given: stays
  a.glyph = GlyphSource::DviProgram;
  DviNode rule;
  rule.kind = DviKind::SetRule;
  rule.value1 = 2.0L;
  rule.value2 = 6.0L;
  DviNode move;
  move.kind = DviKind::MoveLeft;
  move.value1 = 8.0L;
  a.dviList = {rule, move};
  LigRecord* krn = t.ctx.model.ligPool.New();
  krn->kind = TLig::Krn;
  krn->kern = -1.0L;
  // The list links the record itself, so krn shows the converted kern below.
  s.ownLigTable.PushBack(krn);
  // The conversion works in place and returns its factor. A rule has both values halved, and the
  // kern keeps its sign.
  EXPECT_EQ(ConvertTableValues(s, t.ctx.model.chars), 0.5L);
  EXPECT_EQ(a.charWd, 2.0L);
  EXPECT_EQ(a.charHt, 4.0L);
  EXPECT_EQ(a.dviList[0].value1, 1.0L);
  EXPECT_EQ(a.dviList[0].value2, 3.0L);
  EXPECT_EQ(a.dviList[1].value1, 4.0L);
  EXPECT_EQ(krn->kern, -0.5L);
}

}  // namespace
}  // namespace glymix
