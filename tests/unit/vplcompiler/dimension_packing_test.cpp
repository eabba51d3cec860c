// The fitting of dimensions into the TFM tables, on lists small enough to
// work out by hand: the interval vptovf chooses, the midpoints, the
// removal that stops when enough values are gone, and the report.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vplcompiler/dimension_lists.h"
#include "vplcompiler/vpl_compiler.h"
#include "unit/tfm_view.h"

namespace glymix::vpl {
namespace {

using glymix_test::TfmView;

// The values of list h in order.
std::vector<tfm::FixWord> ListValues(const DimensionLists& d, int h) {
  std::vector<tfm::FixWord> v;
  for (int p = d.Next(h); p != 0; p = d.Next(p)) v.push_back(d.Value(p));
  return v;
}

struct ListCase {
  std::vector<tfm::FixWord> values;
  int room;
  tfm::FixWord interval;
  std::vector<tfm::FixWord> result;
};

TEST(DimensionLists, ShortenAndMergeByHand) {
  const ListCase cases[] = {
      // Fits: nothing changes.
      {{10, 20, 30}, 3, 0, {10, 20, 30}},
      // One too many: the closest pair merges into its midpoint.
      {{10, 20, 35, 55}, 3, 10, {15, 35, 55}},
      // Intervals of 10 cover 10-20 and 30-40; 50 stays alone.
      {{10, 20, 30, 40, 50}, 3, 10, {15, 35, 50}},
      // Two removals are enough: after them the rest is left as it is.
      {{10, 20, 30, 40, 50, 60}, 4, 10, {15, 35, 50, 60}},
      // Unequal gaps: the shortest length that leaves two intervals is
      // the distance from 3 to 12.
      {{3, 10, 12, 40}, 2, 9, {7, 40}},
      // Negative values and odd spreads (the midpoint rounds toward the
      // first value).
      {{-7, -4, 1, 100}, 3, 3, {-6, 1, 100}},
  };
  for (const ListCase& c : cases) {
    DimensionLists d;
    int overflows = 0;
    for (tfm::FixWord v : c.values) d.SortIn(kHeightList, v, [&] { ++overflows; });
    EXPECT_EQ(d.Count(kHeightList), static_cast<int>(c.values.size()));
    tfm::FixWord delta = d.Shorten(kHeightList, c.room);
    EXPECT_EQ(delta, c.interval) << c.values.size() << " values into " << c.room;
    d.SetIndices(kHeightList, delta);
    EXPECT_EQ(ListValues(d, kHeightList), c.result);
    EXPECT_EQ(d.Count(kHeightList), static_cast<int>(c.result.size()));
    EXPECT_EQ(overflows, 0);
    EXPECT_FALSE(d.Hung());
  }
}

TEST(DimensionLists, SortedWithoutRepeatsAndZeroOnlyAsWidth) {
  DimensionLists d;
  auto none = [] {};
  int a = d.SortIn(kDepthList, 50, none);
  int b = d.SortIn(kDepthList, -5, none);
  EXPECT_EQ(d.SortIn(kDepthList, 50, none), a);
  EXPECT_EQ(d.SortIn(kDepthList, 0, none), 0);  // a zero depth is no entry
  EXPECT_NE(d.SortIn(kWidthList, 0, none), 0);  // a zero width is one
  EXPECT_EQ(ListValues(d, kDepthList), (std::vector<tfm::FixWord>{-5, 50}));
  d.SetIndices(kDepthList, 0);
  EXPECT_EQ(d.Index(b), 1);
  EXPECT_EQ(d.Index(a), 2);
}

TEST(DimensionLists, TheLargestValueNeverEnds) {
  DimensionLists d;
  d.SortIn(kWidthList, 0x7FFFFFFF, [] {});
  EXPECT_TRUE(d.Hung());
}

TEST(DimensionLists, MemoryOverflowIsReported) {
  DimensionLists d;
  int overflows = 0;
  for (int i = 1; i <= 1100; ++i) d.SortIn(kWidthList, i, [&] { ++overflows; });
  EXPECT_EQ(d.Count(kWidthList), DimensionLists::kNodes - 4);
  EXPECT_EQ(overflows, 1100 - (DimensionLists::kNodes - 4));
}

std::string Characters(const char* prop, int count, int step, int first = 1) {
  std::string s;
  for (int k = 0; k < count; ++k) {
    // Multiples of 1/64: exact fix_words.
    int v = (first + k * step);
    s += "(CHARACTER D " + std::to_string(k + 1) + " (CHARWD R 1) (" + prop + " R " +
         std::to_string(v / 64) + "." + std::to_string(1000000 + (v % 64) * 15625).substr(1) + "))\n";
  }
  return s;
}

TEST(DimensionPacking, SixteenHeightsReportTheMergedPair) {
  // Heights 1/64, 2/64, ..., 16/64: the first two become 3/128.
  VplCompilation r = CompileVpl(Characters("CHARHT", 16, 1));
  ASSERT_TRUE(r.completed);
  const DimensionPacking& h = r.Packing(DimensionKind::Height);
  EXPECT_EQ(h.distinct, 16);
  EXPECT_EQ(h.capacity, 15);
  EXPECT_EQ(h.kept, 15);
  EXPECT_EQ(h.interval, tfm::kFixUnity / 64);
  EXPECT_EQ(h.printedAmount, "0.0078125");
  EXPECT_EQ(r.PrintedText(), "I had to round some heights by 0.0078125 units.\n");
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0].kind, pl::VptovfMessageKind::Rounding);  // told apart by kind, not text
  EXPECT_EQ(r.ExitStatus(), 0);
  ASSERT_EQ(h.changed.size(), 2u);
  EXPECT_EQ(h.changed[0].code, 1);
  EXPECT_EQ(h.changed[0].given, tfm::kFixUnity / 64);
  EXPECT_EQ(h.changed[0].written, 3 * tfm::kFixUnity / 128);
  EXPECT_EQ(h.changed[1].code, 2);
  EXPECT_EQ(h.changed[1].given, tfm::kFixUnity / 32);
  EXPECT_EQ(h.changed[1].written, 3 * tfm::kFixUnity / 128);
  // Both characters point to the merged entry of the TFM file.
  TfmView t(r.tfm);
  ASSERT_TRUE(t.Valid());
  EXPECT_EQ(t.Length(5), 16);
  EXPECT_EQ(t.HeightIndex(1), t.HeightIndex(2));
  EXPECT_EQ(t.Height(t.HeightIndex(1)), 3 * tfm::kFixUnity / 128);
  EXPECT_EQ(t.Height(t.HeightIndex(16)), tfm::kFixUnity / 4);
  // Nothing else was rounded.
  EXPECT_EQ(r.Packing(DimensionKind::Width).interval, 0);
  EXPECT_EQ(r.Packing(DimensionKind::Width).distinct, 1);
  EXPECT_TRUE(r.Packing(DimensionKind::Depth).printedAmount.empty());
}

TEST(DimensionPacking, FifteenHeightsAndSixtyThreeItalicsFit) {
  VplCompilation r = CompileVpl(Characters("CHARHT", 15, 3) + Characters("CHARIC", 63, 1));
  EXPECT_EQ(r.PrintedText(), "");
  for (DimensionKind k : {DimensionKind::Height, DimensionKind::Italic}) {
    EXPECT_EQ(r.Packing(k).interval, 0);
    EXPECT_EQ(r.Packing(k).distinct, r.Packing(k).kept);
    EXPECT_TRUE(r.Packing(k).changed.empty());
  }
}

TEST(DimensionPacking, WiderSpreadsRoundByMore) {
  // 20 depths 3/64 apart: five must go; intervals of 3/64 merge pairs.
  VplCompilation r = CompileVpl(Characters("CHARDP", 20, 3));
  const DimensionPacking& d = r.Packing(DimensionKind::Depth);
  EXPECT_EQ(d.kept, 15);
  EXPECT_EQ(d.interval, 3 * tfm::kFixUnity / 64);
  EXPECT_EQ(d.changed.size(), 10u);  // five merged pairs
  for (const RoundedDimension& c : d.changed) {
    EXPECT_LE(std::abs(c.written - c.given), d.interval / 2) << int(c.code);
  }
}

TEST(DimensionPacking, MoreThan255WidthsThroughRepeatedCharwd) {
  // Every width given twice: the first values stay in the list unused.
  std::string vpl;
  for (int c = 0; c < 130; ++c)
    vpl += "(CHARACTER D " + std::to_string(c) + " (CHARWD D " + std::to_string(c + 1) + ") (CHARWD D " +
           std::to_string(c + 500) + "))\n";
  VplCompilation r = CompileVpl(vpl);
  const DimensionPacking& w = r.Packing(DimensionKind::Width);
  EXPECT_EQ(w.distinct, 260);
  EXPECT_EQ(w.capacity, 255);
  EXPECT_EQ(w.kept, 255);
  EXPECT_EQ(w.printedAmount, "0.5000000");  // pairs one unit apart
  EXPECT_TRUE(w.changed.empty());  // the merged values are the unused ones
}

}  // namespace
}  // namespace glymix::vpl
