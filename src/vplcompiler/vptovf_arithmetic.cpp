#include "vplcompiler/vptovf_arithmetic.h"

#include <cstdio>

#include "base/number_format.h"

namespace glymix::vpl {

int32_t RoundToInt(double r) {
  if (r > 2147483647.0) return 2147483647;
  if (r < -2147483647.0) return -2147483647;
  // The half is added in double precision before the truncation, as
  // vptovf's runtime does; that sum may round up by itself.
  if (r >= 0.0) return static_cast<int32_t>(r + 0.5);
  return static_cast<int32_t>(r - 0.5);
}

int32_t ScaleByDesignUnits(tfm::FixWord x, tfm::FixWord designUnits) {
  return RoundToInt((static_cast<double>(x) / static_cast<double>(designUnits)) * 1048576.0);
}

std::string FormatFixed(double r, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%1.*f", digits, r);
  return buf;
}

// Appended, not "'" + std::string: that trips a false -Wrestrict of GCC 12
// at -O3 (its bug 105329).
std::string FormatOctal(uint8_t code) { return std::string("'").append(FormatOct3(code)); }

}  // namespace glymix::vpl
