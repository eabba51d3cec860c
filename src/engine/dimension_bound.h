#pragma once
// Whether a dimension in a font's units is beyond what a TFM file holds:
// |value| / (design units / design size) > 2048, the quotient as the font
// check has always made it, but the division made only near the bound.

#include <cmath>

#include "base/limits.h"

namespace glymix {

class DimensionBound {
 public:
  // `ratio`: design units / design size.
  explicit DimensionBound(long double ratio)
      : ratio_(ratio), sure_(kDimensionBound * ratio * (1.0L - 1e-12L)) {}

  bool Exceeded(long double value) const {
    const long double size = std::fabs(value);
    // Below `sure_`, a hair under bound * ratio, the quotient cannot
    // exceed the bound (a font has thousands of kerns and dimensions).
    return !(size < sure_) && size / ratio_ > kDimensionBound;
  }

 private:
  long double ratio_;
  long double sure_;
};

}  // namespace glymix
