#pragma once
// A real of a property list as vptovf scans it after "R" (or "D"): signs,
// an integer part below 2048, a point and fraction digits of which the
// first seven count, folded into the nearest fix_word. The reading of a
// VPL (pl_values) and the check of a real before glymix writes it
// (vplcompiler/vpl_real) both scan through this, so they read alike.
// The caller walks the characters; this holds what they add up to.

#include <cstdint>

#include "fontformat/tfm_format.h"

namespace glymix::pl {

class RealScan {
 public:
  // A sign before the digits; two minus signs cancel.
  void Sign(char c) {
    if (c == '-') negative_ = !negative_;
  }
  // A digit of the integer part; false, with the integer part dropped to
  // 0, when it reaches 2048.
  bool WholeDigit(int digit) {
    whole_ = whole_ * 10 + digit;
    if (whole_ < 2048) return true;
    whole_ = 0;
    return false;
  }
  // A digit after the point; those after the seventh are dropped.
  void FractionDigit(int digit) {
    if (count_ < 7) digits_[count_++] = static_cast<uint8_t>(digit);
  }

  struct Result {
    // False when the fraction rounds up to 1.0 on an integer part of
    // 2047, which would make the value 2048.
    bool inRange;
    // The value in fix_word units; out of range it is what vptovf keeps
    // then, the fraction alone.
    tfm::FixWord value;
  };
  Result Finish() const {
    const int32_t fraction = Fraction();
    const bool inRange = !(fraction >= tfm::kFixUnity && whole_ == 2047);
    const int32_t value = inRange ? whole_ * tfm::kFixUnity + fraction : fraction;
    return {inRange, negative_ ? -value : value};
  }

 private:
  // vptovf's value of the decimal fraction: each digit 2^21 times itself,
  // folded from the last one and rounded to 20 bits. It may be 1.0.
  int32_t Fraction() const {
    int32_t acc = 0;
    for (int j = count_ - 1; j >= 0; --j) acc = digits_[j] * (int32_t{1} << 21) + acc / 10;
    return (acc + 10) / 20;
  }

  bool negative_ = false;
  int32_t whole_ = 0;
  uint8_t digits_[7] = {};
  int count_ = 0;
};

}  // namespace glymix::pl
