// The three per-font passes in their order on one font: what the cleaning
// pass selects, the conversion pass must retarget and the joining pass
// must hand over.

#include <gtest/gtest.h>

#include "engine/cleaning_pass.h"
#include "engine/conversion_pass.h"
#include "engine/joining_pass.h"
#include "unit/pass_test_support.h"
#include "unit/test_context.h"

namespace glymix {
namespace {

using testing::AddProgram;
using testing::Dump;
using testing::RecordAt;

// One LIGTABLE goes through all three passes, and the dump after each shows the state the next one
// starts from. The passes must run in this order, because conversion reads the record states that
// cleaning sets and joining drops the Idle records.
TEST(FontPasses, AddedCharactersGetCodesProgramsAndMetrics) {
  testing::TestContext tc;
  RunContext& ctx = tc.ctx;
  WorkFont& font = ctx.model.work;
  font.header.data.designSize = 10.0L;
  font.header.data.designUnits = 1000.0L;
  font.boundaryChar = 200;  // not a character of the font
  const long double widths[] = {500.0L, 600.0L, 700.0L};
  for (int i = 0; i < 3; ++i) {
    FontChar& ch = font.chars['A' + i];
    ch.present = true;
    ch.charWd = widths[i];
    ch.charHt = 100.0L;
  }
  // Two codes share character A, so each record that names A must later be doubled. B and C are
  // mapped by no code and can come in only through the LIGTABLE.
  for (uint8_t v : {uint8_t{'a'}, uint8_t{150}}) {
    VirtualChar& e = ctx.model.chars[v];
    e.glyph = GlyphSource::Mapped;
    e.map.character = 'A';
    e.map.characterGiven = e.map.fontGiven = true;
  }
  AddProgram(ctx, font.ligList,
             "LABEL A; KRN C 100; KRN #200 50; STOP; LABEL C; LIG A B; STOP; LABELB; KRN A 10; "
             "STOP");
  ctx.model.slots[0].defined = true;
  ctx.model.work.options.includeChar = IncludeCharMode::LigTable;

  // Inclusion is transitive: the program of A kerns with C, and the program of C makes the
  // ligature B. The LABELB program goes Idle here and lives on in boundaryList.
  CleaningPass(FontPassOf(ctx.report, ctx.model, 0));
  EXPECT_EQ(Dump(font.ligList),
            "LABEL A:Act; KRN C:Act; KRN #200:Bound; STOP:Act; LABEL C:Act; LIG A B:Act; "
            "STOP:Act; LABELB:Idle; KRN A:Idle; STOP:Idle");
  EXPECT_EQ(Dump(font.boundaryList), "KRN A:Act");
  EXPECT_EQ(ctx.model.chars['B'].glyph, GlyphSource::Mapped);
  EXPECT_EQ(ctx.model.chars['C'].glyph, GlyphSource::Mapped);

  // For A, the first record is rewritten to a and an Added copy serves 150. The boundary code 200
  // becomes 255, while Idle records keep their old codes.
  ConversionPass(FontPassOf(ctx.report, ctx.model, 0));
  EXPECT_EQ(Dump(font.ligList),
            "LABEL a:Act; LABEL #150:Added; KRN C:Act; KRN #255:Bound; STOP:Act; LABEL C:Act; "
            "LIG a B:Act; LIG #150 B:Added; STOP:Act; LABELB:Idle; KRN A:Idle; STOP:Idle");
  EXPECT_EQ(Dump(font.boundaryList), "KRN a:Act; KRN #150:Added");

  JoiningPass(FontPassOf(ctx.report, ctx.model, 0), ctx.model.joinedLigList, ctx.model.joinedBoundaryList);
  const LigList& joined = ctx.model.joinedLigList;
  EXPECT_EQ(Dump(joined),
            "LABEL a:Act; LABEL #150:Act; KRN C:Act; KRN #255:Act; STOP:Act; LABEL C:Act; "
            "LIG a B:Act; LIG #150 B:Act; STOP:Act");
  EXPECT_EQ(Dump(ctx.model.joinedBoundaryList), "KRN a:Act; KRN #150:Act");
  // Kerns are divided by the 1000 design units: 100 becomes 0.1 and 50 becomes 0.05. Both copies
  // of the boundary kern carry 0.01.
  EXPECT_NEAR(RecordAt(joined, 2)->kern, 0.1L, 1e-15L);
  EXPECT_NEAR(RecordAt(joined, 3)->kern, 0.05L, 1e-15L);
  EXPECT_NEAR(ctx.model.joinedBoundaryList.head->kern, 0.01L, 1e-15L);
  EXPECT_NEAR(ctx.model.joinedBoundaryList.tail->kern, 0.01L, 1e-15L);
  const struct {
    uint8_t code;
    long double wd;
  } metrics[] = {{'a', 0.5L}, {150, 0.5L}, {'B', 0.6L}, {'C', 0.7L}};
  for (const auto& m : metrics) {
    const VirtualChar& e = ctx.model.chars[m.code];
    EXPECT_NEAR(e.charWd, m.wd, 1e-15L) << int(m.code);
    EXPECT_NEAR(e.charHt, 0.1L, 1e-15L) << int(m.code);
    EXPECT_NEAR(e.pkWidth, m.wd, 1e-15L) << int(m.code);
  }
  EXPECT_TRUE(font.ligList.empty());
  EXPECT_FALSE(ctx.state.errorFlag);
}

}  // namespace
}  // namespace glymix
