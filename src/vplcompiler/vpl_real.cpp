#include "vplcompiler/vpl_real.h"

#include <cmath>
#include <string>

#include "base/number_format.h"
#include "fontformat/pl_real.h"
#include "fontformat/tfm_format.h"
#include "vplcompiler/vptovf_arithmetic.h"

namespace glymix::vpl {
namespace {

constexpr int64_t kUnity = tfm::kFixUnity;
// 16 design sizes as a fix_word: the bound of a scaled dimension.
constexpr int64_t kRelativeBound = int64_t{16} * kUnity;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

RealReading ReadFix(std::string_view text) {
  RealReading r;
  pl::RealScan scan;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == '-' || text[i] == '+' || text[i] == ' '))
    scan.Sign(text[i++]);
  for (; i < text.size() && IsDigit(text[i]); ++i)
    if (!scan.WholeDigit(text[i] - '0')) return r;
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && IsDigit(text[i]); ++i) scan.FractionDigit(text[i] - '0');
  const pl::RealScan::Result scanned = scan.Finish();
  if (i != text.size() || !scanned.inRange) return r;  // junk after the number, or 2048
  r.readable = true;
  r.fix = scanned.value;
  return r;
}

namespace {

// What vptovf reads from FormatReal(x).
RealReading ReadWritten(long double x) { return ReadFix(FormatReal(x)); }

}  // namespace

long double Writable(long double x) {
  // FormatReal keeps the fixed form down to 1e-10, and writes 0 as "0.0".
  if (std::fabs(x) >= 1e-9L || x == 0.0L) return x;
  if (std::isfinite(x) && FormatReal(x).find('E') != std::string::npos) return 0.0L;
  return x;
}

RangeFault CheckReal(long double x) {
  return ReadWritten(x).readable ? RangeFault::None : RangeFault::RealConstant;
}

DesignUnitRange::DesignUnitRange(long double designUnits) : unitsFix_(kUnity) {
  const RealReading du = ReadWritten(designUnits);
  if (du.readable && du.fix > 0) unitsFix_ = du.fix;
}

// The dimension as vptovf stores it: relative to the design size. With
// DESIGNUNITS 1 it is the value itself; otherwise vptovf divides in
// floating point and rounds, as the compiler does. Both values are
// readable, so they are fix_words.
int64_t DesignUnitRange::Scaled(int64_t fix) const {
  if (unitsFix_ == kUnity) return fix;
  return ScaleByDesignUnits(static_cast<tfm::FixWord>(fix), static_cast<tfm::FixWord>(unitsFix_));
}

RangeFault DesignUnitRange::Dimension(long double x) const {
  // Most values lie well inside: no need to write and read them. 0 (a
  // character's height, depth or italic correction, often) reads as 0.
  const long double a = std::fabs(x);
  if (a == 0.0L) return RangeFault::None;
  if (a >= 1e-9L && a < 2000.0L && a * kUnity < 15.9L * static_cast<long double>(unitsFix_))
    return RangeFault::None;
  const RealReading r = ReadWritten(x);
  if (!r.readable) return RangeFault::RealConstant;
  const int64_t scaled = Scaled(r.fix);
  if (scaled >= kRelativeBound || scaled <= -kRelativeBound) return RangeFault::Relative;
  return RangeFault::None;
}

RangeFault DesignUnitRange::AtSize(long double x) const {
  const RangeFault fault = Dimension(x);
  if (fault != RangeFault::None) return fault;
  return Scaled(ReadWritten(x).fix) > 0 ? RangeFault::None : RangeFault::NotPositive;
}

RangeFault CheckDimension(long double x, long double designUnits) {
  return DesignUnitRange(designUnits).Dimension(x);
}

RangeFault CheckAtSize(long double x, long double designUnits) {
  return DesignUnitRange(designUnits).AtSize(x);
}

RangeFault CheckDesignUnits(long double designUnits) {
  const RealReading r = ReadWritten(designUnits);
  if (!r.readable) return RangeFault::RealConstant;
  return r.fix > 0 ? RangeFault::None : RangeFault::NotPositive;
}

}  // namespace glymix::vpl
