// TeX's accent arithmetic and the way back from scaled points to VPL
// values: TeX's scaling of fix_words, delta and the raise with slants,
// and values that vptovf and the drivers turn into exactly the scaled
// points asked for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "base/limits.h"
#include "engine/tex_accent_rule.h"

namespace glymix::tex_accent {
namespace {

constexpr int32_t k10pt = 10 * 65536;

TEST(TexAccentRule, ScalesFixWordsAsTexDoes) {
  struct Case {
    tfm::FixWord fix;
    int32_t size;
    int32_t sp;
  };
  // cmr10's e (0.444446) and acute (0.5) at 10pt, as dvitype shows them;
  // 1.0 at any size is the size; a negative value is not the mirror of
  // its positive (TeX subtracts from the truncated sum).
  const Case cases[] = {
      {466034, k10pt, 291271}, {524288, k10pt, 327680}, {tfm::kFixUnity, 786431, 786431},
      {tfm::kFixUnity, 40 * 65536, 40 * 65536}, {471859, k10pt, 294911}, {-471859, k10pt, -294912},
  };
  for (const Case& c : cases) EXPECT_EQ(Scaled(c.fix, c.size), c.sp) << c.fix << " at " << c.size;
  EXPECT_EQ(SizeOfDesign(10 * tfm::kFixUnity), k10pt);
}

// A size TeX refuses (2048pt and more) is scaled as the largest it takes,
// not divided by zero.
TEST(TexAccentRule, ScalesASizeBeyondTexsAsTheLargestItTakes) {
  const int32_t largest = kTexFontSizeBound - 1;
  for (const int32_t size : {kTexFontSizeBound, INT32_MAX}) {
    EXPECT_EQ(Scaled(tfm::kFixUnity / 2, size), Scaled(tfm::kFixUnity / 2, largest)) << size;
    EXPECT_EQ(FixForScaled(1000, size, 7), FixForScaled(1000, largest, 7)) << size;
  }
}

TEST(TexAccentRule, PlacesAnAccentByDeltaAndRaise) {
  AccentInput in;
  in.baseWidth = 300000;
  in.baseHeight = 450000;
  in.accentWidth = 320000;
  in.xHeight = 280000;
  // Upright: centred, raised by h - x.
  AccentShift s = Above(in);
  EXPECT_EQ(s.right, -10000);
  EXPECT_EQ(s.up, 170000);
  // Slants as TeX keeps them, the fix_word's 16 top fraction bits:
  // 0.25 of the base's height right, 0.125 of the x-height back.
  in.baseSlant = tfm::kFixUnity / 4;
  in.accentSlant = tfm::kFixUnity / 8;
  s = Above(in);
  EXPECT_EQ(s.right, -10000 + 112500 - 35000);
  // Rounded as Pascal rounds: halves away from zero.
  in.baseSlant = in.accentSlant = 0;
  in.accentWidth = 300001;
  EXPECT_EQ(Above(in).right, -1);
  in.accentWidth = 299999;
  EXPECT_EQ(Above(in).right, 1);
  // Below: at a fraction of the width, not raised, no slant.
  in.baseSlant = tfm::kFixUnity / 4;
  in.accentWidth = 100000;
  s = Below(in, 0.85L);
  EXPECT_EQ(s.right, 255000 - 50000);
  EXPECT_EQ(s.up, 0);
}

TEST(TexAccentRule, FindsTheFixWordOfEveryScaledPoint) {
  // Seeded: a failure names the seed and the case.
  const unsigned seed = 20270104;
  std::mt19937 random(seed);
  const int32_t sizes[] = {5 * 65536, k10pt, 786431, 12 * 65536, 1132462};
  for (int32_t size : sizes) {
    std::uniform_int_distribution<int32_t> sp(-2 * size, 2 * size);
    for (int i = 0; i < 2000; ++i) {
      const int32_t target = sp(random);
      const tfm::FixWord fix = FixForScaled(target, size, 0);
      if (size <= tfm::kFixUnity)
        EXPECT_EQ(Scaled(fix, size), target) << "seed " << seed << " size " << size;
      else  // steps of more than one scaled point: the nearest
        EXPECT_LE(std::abs(Scaled(fix, size) - target), (size >> 20) + 1)
            << "seed " << seed << " size " << size;
    }
  }
  // A preferred fix_word that gives the target is kept.
  EXPECT_EQ(FixForScaled(291271, k10pt, 466034), 466034);
  EXPECT_EQ(FixForScaled(291271, k10pt, 466035), 466035);
  EXPECT_NE(FixForScaled(291271, k10pt, 466036), 466036);
}

TEST(TexAccentRule, WritesValuesVptovfReadsAsTheFixWord) {
  const unsigned seed = 4242;
  std::mt19937 random(seed);
  for (long double units : {1.0L, 1000.0L, 1500.0L, 72.27L}) {
    // Values in design units stay below 2048, as a VPL's must.
    const auto limit = static_cast<tfm::FixWord>(std::min(3.0L, 1900.0L / units) * tfm::kFixUnity);
    std::uniform_int_distribution<tfm::FixWord> fixes(-limit, limit);
    for (int i = 0; i < 2000; ++i) {
      const tfm::FixWord fix = fixes(random);
      EXPECT_EQ(VplFix(VplValue(fix, units), units), fix)
          << "seed " << seed << " design units " << static_cast<double>(units);
    }
  }
}

}  // namespace
}  // namespace glymix::tex_accent
