// The real of a fix_word's text, made straight from its digits, against
// the round trip it replaces: the text tftopl writes, read back by
// ReadDecimal as the property-list reader reads every R value. Both must
// give the same long double to the last bit (and the same sign of zero).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/number_format.h"
#include "fontformat/fix_word_text.h"

namespace glymix::testing {
namespace {

using tfm::FixWord;
using tfm::kFixUnity;

long double ViaText(FixWord w) {
  tfm::FixWordChars room;
  const std::string_view text = tfm::WriteFixWordText(w, room);
  if (text.front() == '-') return -ReadDecimal(text.substr(1)).value;
  return ReadDecimal(text).value;
}

// The ten bytes of x87's extended format: sign, exponent and all of the
// significand.
bool SameBits(long double a, long double b) {
  static_assert(std::numeric_limits<long double>::digits == 64);
  return std::memcmp(&a, &b, 10) == 0;
}

std::string Describe(FixWord w) {
  return "fix_word " + std::to_string(w) + " (" + tfm::FixWordText(w) + ")";
}

TEST(FixWordTextReal, EdgeValuesGiveTheBitsOfTheirText) {
  const FixWord kMin = std::numeric_limits<FixWord>::min();
  const FixWord kMax = std::numeric_limits<FixWord>::max();
  std::vector<FixWord> edges = {0,           1,          -1,          2,           -2,
                                kFixUnity,   -kFixUnity, kFixUnity - 1, -kFixUnity + 1,
                                kFixUnity + 1, -kFixUnity - 1, kMin,    kMin + 1,
                                kMax,        kMax - 1,   16 * kFixUnity, -16 * kFixUnity,
                                16 * kFixUnity - 1, -16 * kFixUnity + 1, 10 * kFixUnity,
                                kFixUnity / 2, -kFixUnity / 2, kFixUnity / 3, -kFixUnity / 3};
  // Around every change of the whole part, where the fraction's digits
  // carry into it or borrow from it.
  for (int64_t whole = -2048; whole <= 2047; whole += 97)
    for (int d = -2; d <= 2; ++d)
      edges.push_back(static_cast<FixWord>(whole * kFixUnity + d));
  // Texts with the most fraction digits: seven, where six do not come
  // close enough to the fix_word (11 is "0.0000105"); a twentieth of all.
  int longest = 0;
  for (FixWord w = 0; w < kFixUnity; ++w) {
    const std::string text = tfm::FixWordText(w);
    const int digits = static_cast<int>(text.size() - text.find('.') - 1);
    if (digits >= 7) {
      edges.push_back(w);
      edges.push_back(-w);
      edges.push_back(w + 1000 * kFixUnity);
    }
    longest = std::max(longest, digits);
  }
  EXPECT_EQ(longest, 7);
  for (const FixWord w : edges) {
    const long double direct = tfm::FixWordTextReal(w);
    EXPECT_TRUE(SameBits(direct, ViaText(w))) << Describe(w);
  }
  EXPECT_FALSE(std::signbit(tfm::FixWordTextReal(0)));
}

TEST(FixWordTextReal, SeededRandomFixWordsGiveTheBitsOfTheirText) {
  // Seeded: a failure names the seed and the value.
  const unsigned seed = 20240615;
  std::mt19937 random(seed);
  std::uniform_int_distribution<uint32_t> any;
  // Half over every fix_word, half over those of a TFM file's tables
  // (between -16 and 16), where nearly all that a font has lie.
  std::uniform_int_distribution<int32_t> table(-16 * kFixUnity + 1, 16 * kFixUnity - 1);
  int failures = 0;
  for (int i = 0; i < 4'000'000 && failures < 10; ++i) {
    const FixWord w = i % 2 ? static_cast<FixWord>(any(random)) : table(random);
    if (!SameBits(tfm::FixWordTextReal(w), ViaText(w))) {
      ADD_FAILURE() << "seed " << seed << ", draw " << i << ": " << Describe(w);
      ++failures;
    }
  }
}

}  // namespace
}  // namespace glymix::testing
