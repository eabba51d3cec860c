// The LIGTABLE listing numbers its records right-aligned in four
// characters; a longer number widens the column.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/lig_listing.h"
#include "unit/test_context.h"
#include "unit/writers_test_support.h"

namespace glymix {
namespace {

// Three lines come before the records, so record n stands at index n + 2: number 10 at 3 + 9,
// number 10000 at 3 + 9999. From 10000 on, the rest of the line moves one column to the right.
TEST(LigListingWidth, PositionsPastFourDigitsWidenTheColumn) {
  testing::TempDir dir;
  testing::TestContext t;
  RunContext& ctx = t.ctx;
  ctx.mapTableName = "LIST";
  ctx.state.logEnabled = true;
  LigList list;
  for (int i = 0; i < 10001; ++i) testing::AddLig(ctx, list, TLig::Stop);
  // The boundary list is empty, so it adds no heading that would shift these positions.
  ListLigtable(ctx.report, ctx.model.settings, " Joined LIGTABLE", list, LigList{});
  ctx.log.CloseLog();
  const std::vector<std::string> lines = testing::ReadCrLfLines("LIST.LOG", nullptr);
  // The four extra lines are the three before the records and the closing one.
  ASSERT_EQ(lines.size(), 10001u + 4u);
  EXPECT_EQ(lines[3], "   1           (STOP)");
  EXPECT_EQ(lines[3 + 9], "  10           (STOP)");
  EXPECT_EQ(lines[3 + 998], " 999           (STOP)");
  EXPECT_EQ(lines[3 + 9998], "9999           (STOP)");
  EXPECT_EQ(lines[3 + 9999], "10000           (STOP)");
  EXPECT_EQ(lines[3 + 10000], "10001           (STOP)");
}

}  // namespace
}  // namespace glymix
