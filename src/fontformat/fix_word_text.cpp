#include "fontformat/fix_word_text.h"

#include <cstdint>

namespace glymix::tfm {

std::string FixWordText(FixWord value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  // Twelve bits of integer part and twenty of fraction, both unsigned.
  int64_t whole = bits >> 20;
  int64_t fraction = bits & (kFixUnity - 1);
  std::string text;
  if (whole >= 2048) {  // negative: print the magnitude
    text += '-';
    whole = 4096 - whole;
    if (fraction > 0) {
      fraction = kFixUnity - fraction;
      --whole;
    }
  }
  text += std::to_string(whole);
  text += '.';
  // Fraction digits until the rest lies within the inaccuracy allowed,
  // rounding the last digit (as tftopl does).
  constexpr int64_t kUnity = kFixUnity;
  fraction = 10 * fraction + 5;
  int64_t delta = 10;
  do {
    if (delta > kUnity) fraction += kUnity / 2 - delta / 2;
    text += std::to_string(fraction / kUnity);
    fraction = 10 * (fraction % kUnity);
    delta *= 10;
  } while (fraction > delta);
  return text;
}

}  // namespace glymix::tfm
