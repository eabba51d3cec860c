#include "fontformat/fix_word_text.h"

#include <charconv>
#include <cstdint>

namespace glymix::tfm {

std::string_view WriteFixWordText(FixWord value, FixWordChars& room) {
  char* out = room.data();
  const uint32_t bits = static_cast<uint32_t>(value);
  // Twelve bits of integer part and twenty of fraction, both unsigned.
  int64_t whole = bits >> 20;
  int64_t fraction = bits & (kFixUnity - 1);
  if (whole >= 2048) {  // negative: print the magnitude
    *out++ = '-';
    whole = 4096 - whole;
    if (fraction > 0) {
      fraction = kFixUnity - fraction;
      --whole;
    }
  }
  out = std::to_chars(out, room.data() + room.size(), whole).ptr;
  *out++ = '.';
  // Fraction digits until the rest lies within the inaccuracy allowed,
  // rounding the last digit (as tftopl does).
  constexpr int64_t kUnity = kFixUnity;
  fraction = 10 * fraction + 5;
  int64_t delta = 10;
  do {
    if (delta > kUnity) fraction += kUnity / 2 - delta / 2;
    *out++ = static_cast<char>('0' + fraction / kUnity);  // a digit: fraction < 10 * kUnity
    fraction = 10 * (fraction % kUnity);
    delta *= 10;
  } while (fraction > delta);
  return std::string_view(room.data(), static_cast<std::size_t>(out - room.data()));
}

long double FixWordTextReal(FixWord value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  int64_t whole = bits >> 20;
  int64_t fraction = bits & (kFixUnity - 1);
  const bool negative = whole >= 2048;
  if (negative) {
    whole = 4096 - whole;
    if (fraction > 0) {
      fraction = kFixUnity - fraction;
      --whole;
    }
  }
  // ReadDecimal takes the digits before the point as value * 10 + digit,
  // which is exact for these few digits: the whole part itself.
  long double real = static_cast<long double>(whole);
  long double scale = 1.0L;
  // The fraction digits of WriteFixWordText, each added as ReadDecimal
  // adds it: divided by the power of ten it stands for.
  constexpr int64_t kUnity = kFixUnity;
  fraction = 10 * fraction + 5;
  int64_t delta = 10;
  do {
    if (delta > kUnity) fraction += kUnity / 2 - delta / 2;
    const int digit = static_cast<int>(fraction / kUnity);
    scale *= 10.0L;
    real += digit / scale;
    fraction = 10 * (fraction % kUnity);
    delta *= 10;
  } while (fraction > delta);
  return negative ? -real : real;
}

std::string FixWordText(FixWord value) {
  FixWordChars room;
  return std::string(WriteFixWordText(value, room));
}

}  // namespace glymix::tfm
