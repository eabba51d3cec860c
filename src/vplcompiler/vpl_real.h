#pragma once
// How vptovf reads the R values of a VPL, which glymix writes with
// FormatReal, and the ranges that vptovf and the VF format take. A value
// outside them is refused, dropped or changed by vptovf or flagged by
// vftovp, so every value is checked against them before it is written.

#include <cstdint>
#include <string_view>

namespace glymix::vpl {

// What vptovf's real scanner makes of a written decimal.
struct RealReading {
  bool readable = false;  // false: 2048 or more, or not a plain decimal
  int64_t fix = 0;        // the value in units of 2^-20
};

// A decimal as vptovf scans it after "R ": sign, digits, point, digits.
RealReading ReadFix(std::string_view text);

// FormatReal writes values below about 1e-10 with an exponent, of which
// vptovf would read the digits before the "E" and then complain. Such a
// value is zero to vptovf's precision; this gives 0 for it and x else.
long double Writable(long double x);

// The rule a value breaks, if any.
enum class RangeFault : uint8_t {
  None,
  RealConstant,  // "Real constants must be less than 2048" (or no number)
  Relative,      // 16 design sizes or more
  NotPositive,   // a DESIGNUNITS or an at size of 0 or below, as read
};

// A plain real (SLANT, DESIGNSIZE, FONTDSIZE).
RangeFault CheckReal(long double x);
// The ranges of values in design units, DESIGNUNITS being `designUnits`
// as vptovf reads it (1.0 where it refuses them).
class DesignUnitRange {
 public:
  explicit DesignUnitRange(long double designUnits);
  // A dimension: a real below 16 design sizes. This is the limit of every
  // TFM dimension ("The relative dimension ... is too large") and of the
  // moves and rules of a VF packet (vftovp: "Oversize dimension").
  RangeFault Dimension(long double x) const;
  // A FONTAT: a dimension above 0 (vftovp: "Mapped font size is too
  // big!").
  RangeFault AtSize(long double x) const;

 private:
  int64_t Scaled(int64_t fix) const;
  int64_t unitsFix_;
};
RangeFault CheckDimension(long double x, long double designUnits);
RangeFault CheckAtSize(long double x, long double designUnits);
// DESIGNUNITS: a real above 0 as read ("The number of units per design
// size must be positive").
RangeFault CheckDesignUnits(long double designUnits);

}  // namespace glymix::vpl
