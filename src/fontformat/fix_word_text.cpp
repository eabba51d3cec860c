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

std::string FixWordText(FixWord value) {
  FixWordChars room;
  return std::string(WriteFixWordText(value, room));
}

}  // namespace glymix::tfm
