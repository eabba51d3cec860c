#include "fontformat/pl_real.h"

namespace glymix::pl {

bool RealScan::WholeDigit(int digit) {
  whole_ = whole_ * 10 + digit;
  if (whole_ < 2048) return true;
  whole_ = 0;
  return false;
}

void RealScan::FractionDigit(int digit) {
  if (count_ < 7) digits_[count_++] = static_cast<uint8_t>(digit);
}

// vptovf's value of the decimal fraction: each digit 2^21 times itself,
// folded from the last one and rounded to 20 bits. It may be 1.0.
int32_t RealScan::Fraction() const {
  int32_t acc = 0;
  for (int j = count_ - 1; j >= 0; --j) acc = digits_[j] * (int32_t{1} << 21) + acc / 10;
  return (acc + 10) / 20;
}

bool RealScan::InRange() const { return !(Fraction() >= tfm::kFixUnity && whole_ == 2047); }

tfm::FixWord RealScan::Value() const {
  const int32_t fraction = Fraction();
  const int32_t value = InRange() ? whole_ * tfm::kFixUnity + fraction : fraction;
  return negative_ ? -value : value;
}

}  // namespace glymix::pl
