// FormatReal takes a fast path of a few real operations for most values;
// these tests hold it to the 24-digit conversion it replaces, value for
// value, over kern-like values, random reals of every magnitude, the
// neighbours of powers of ten and exact and near halves in the ninth digit.
// The three-digit code forms are held to printf.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/number_format.h"
#include "support/split_mix.h"

namespace glymix {
namespace {

using testing::SplitMix64;

// The reference: 24 significant digits from printf, cut to 8 with a 5 in
// the ninth digit rounding up, then written in the output form.
std::string ReferenceFormatReal(long double x) {
  if (!std::isfinite(x)) return std::isnan(x) ? "NaN" : (x < 0 ? "-Inf" : "Inf");
  std::string digits = "00000000";
  int exponent = 0;
  const long double a = std::fabs(x);
  if (a != 0.0L) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.23Le", a);
    std::string all;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
      if (*p >= '0' && *p <= '9') all += *p;
    exponent = std::atoi(p + 1);
    digits = all.substr(0, 8);
    if (all[8] >= '5') {
      int i = 7;
      while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
      if (i < 0) {
        digits = "1" + digits.substr(0, 7);
        ++exponent;
      } else {
        ++digits[static_cast<std::size_t>(i)];
      }
    }
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());
  const int e = exponent;
  std::string out;
  if (n == 0) {
    out = "0";
  } else if (e >= 0 && e <= 18) {
    for (int i = 0; i <= e; ++i) out += i < n ? digits[static_cast<std::size_t>(i)] : '0';
    if (e <= 16 && n > e + 1) out += "." + digits.substr(static_cast<std::size_t>(e + 1));
  } else if (e >= 19) {
    out = digits.substr(0, 1) + "." + digits.substr(1) + "E+" + std::to_string(e);
  } else if (e >= -10) {
    out = "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + digits;
  } else {
    out = digits.substr(0, 1) + "." + digits.substr(1) + "E-" + std::to_string(-e);
  }
  if (x < 0.0L && n != 0) out = "-" + out;
  if (out.find('.') == std::string::npos) out += ".0";
  return out;
}

int Mismatches(long double x) {
  const std::string got = FormatReal(x);
  const std::string want = ReferenceFormatReal(x);
  if (got == want) return 0;
  ADD_FAILURE() << "FormatReal gives " << got << ", the 24-digit conversion " << want;
  return 1;
}

TEST(FormatRealReference, KernLikeValuesInEveryUnitRatio) {
  // Tenths of a design unit, converted as the engine converts them.
  const long double ratios[] = {1.0L, 1000.0L / 10.0L, 10.0L / 1000.0L, 12.0L / 10.0L,
                                1.0L / 2.54L, 2048.0L / 1000.0L, 7.0L / 3.0L};
  int bad = 0;
  for (long double ratio : ratios)
    for (int k = -30000; k <= 30000 && bad < 5; k += 7) bad += Mismatches(k / 10.0L * ratio);
  EXPECT_EQ(bad, 0);
}

TEST(FormatRealReference, RandomRealsOfEveryMagnitude) {
  uint64_t state = 0x5EED;
  int bad = 0;
  for (int i = 0; i < 100000 && bad < 5; ++i) {
    const uint64_t mantissa = SplitMix64(state) | (uint64_t{1} << 63);
    // about 1e-14 .. 1e15 .. 1e20
    const int exponent = static_cast<int>(SplitMix64(state) % 160) - 110;
    long double x = std::ldexp(static_cast<long double>(mantissa), exponent - 63);
    if (SplitMix64(state) & 1) x = -x;
    bad += Mismatches(x);
  }
  EXPECT_EQ(bad, 0);
}

TEST(FormatRealReference, NeighboursOfPowersOfTenAndOfDigitBoundaries) {
  int bad = 0;
  for (int k = -14; k <= 21; ++k) {
    const long double p = std::pow(10.0L, static_cast<long double>(k));
    long double up = p, down = p;
    for (int step = 0; step < 40; ++step) {
      bad += Mismatches(up) + Mismatches(down);
      up = std::nextafter(up, HUGE_VALL);
      down = std::nextafter(down, 0.0L);
    }
    // 99999999.5 and its neighbours, scaled: the carry into a new digit.
    const long double carry = 99999999.5L * p / 1e7L;
    bad += Mismatches(carry) + Mismatches(std::nextafter(carry, 0.0L)) +
           Mismatches(std::nextafter(carry, HUGE_VALL));
  }
  EXPECT_EQ(bad, 0);
}

TEST(FormatRealReference, ExactAndNearHalvesInTheNinthDigit) {
  uint64_t state = 0x4A1F;
  int bad = 0;
  for (int i = 0; i < 10000 && bad < 5; ++i) {
    const long double n = static_cast<long double>(10000000 + SplitMix64(state) % 90000000);
    const int shift = static_cast<int>(SplitMix64(state) % 30) - 15;
    // n + 0.5 scaled by a power of two stays an exact half in binary.
    const long double half = std::ldexp(n + 0.5L, shift);
    bad += Mismatches(half) + Mismatches(std::nextafter(half, 0.0L)) +
           Mismatches(std::nextafter(half, HUGE_VALL));
    // The same decimal digits scaled by a power of ten: near halves.
    const long double decimal = (n + 0.5L) / std::pow(10.0L, static_cast<long double>(shift + 15));
    bad += Mismatches(decimal) + Mismatches(std::nextafter(decimal, 0.0L)) +
           Mismatches(std::nextafter(decimal, HUGE_VALL));
  }
  EXPECT_EQ(bad, 0);
}

TEST(FormatRealReference, SpecialValues) {
  EXPECT_EQ(Mismatches(0.0L), 0);
  EXPECT_EQ(Mismatches(-0.0L), 0);
  EXPECT_EQ(Mismatches(HUGE_VALL), 0);
  EXPECT_EQ(Mismatches(-HUGE_VALL), 0);
  EXPECT_EQ(Mismatches(std::nanl("")), 0);
  EXPECT_EQ(Mismatches(1e-4900L), 0);
  EXPECT_EQ(Mismatches(1e4900L), 0);
}

TEST(CodeFormsReference, ThreeDigitFormsMatchPrintf) {
  for (int c = 0; c < 256; ++c) {
    const uint8_t v = static_cast<uint8_t>(c);
    char buf[8];
    std::snprintf(buf, sizeof buf, "%03u", static_cast<unsigned>(c));
    EXPECT_EQ(FormatDec3(v), buf);
    std::snprintf(buf, sizeof buf, "%03o", static_cast<unsigned>(c));
    EXPECT_EQ(FormatOct3(v), buf);
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(c));
    EXPECT_EQ(FormatHex2(v), buf);
  }
}

}  // namespace
}  // namespace glymix
