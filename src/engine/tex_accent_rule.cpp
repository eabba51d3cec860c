#include "engine/tex_accent_rule.h"

#include <cmath>
#include <cstdlib>

#include "base/limits.h"
#include "base/number_format.h"
#include "vplcompiler/vpl_real.h"
#include "vplcompiler/vptovf_arithmetic.h"

namespace glymix::tex_accent {
namespace {

// TeX keeps the slant (FONTDIMEN 1) as a scaled number: the fix_word's
// top 28 bits, 16 of them fraction.
double SlantRatio(tfm::FixWord slant) {
  const int32_t kept = slant >= 0 ? slant / 16 : -((-slant + 15) / 16);
  return static_cast<double>(kept) / 65536.0;
}

}  // namespace

int32_t Scaled(tfm::FixWord fix, int32_t size) {
  // A size TeX would refuse is taken as the largest it accepts: the
  // algorithm is TeX's for those sizes only (beyond them it divides by 0).
  int64_t z = size < kTexFontSizeBound ? size : kTexFontSizeBound - 1;
  int64_t alpha = 16;
  while (z >= 0x800000) {
    z /= 2;
    alpha += alpha;
  }
  const int64_t beta = 256 / alpha;
  alpha *= z;
  const uint32_t u = static_cast<uint32_t>(fix);
  const int64_t a = (u >> 24) & 0xFF, b = (u >> 16) & 0xFF, c = (u >> 8) & 0xFF, d = u & 0xFF;
  const int64_t sw = ((((d * z) / 256) + (c * z)) / 256 + (b * z)) / beta;
  return static_cast<int32_t>(a == 0 ? sw : sw - alpha);
}

int32_t SizeOfDesign(tfm::FixWord designSize) { return designSize / 16; }

AccentShift Above(const AccentInput& in) {
  const double t = SlantRatio(in.baseSlant);
  const double s = SlantRatio(in.accentSlant);
  const double delta = static_cast<double>(in.baseWidth - in.accentWidth) / 2.0 +
                       static_cast<double>(in.baseHeight) * t -
                       static_cast<double>(in.xHeight) * s;
  return {vpl::RoundToInt(delta), in.baseHeight - in.xHeight};
}

AccentShift Below(const AccentInput& in, long double position) {
  const double delta = static_cast<double>(position) * static_cast<double>(in.baseWidth) -
                       static_cast<double>(in.accentWidth) / 2.0;
  return {vpl::RoundToInt(delta), 0};
}

tfm::FixWord FixForScaled(int32_t target, int32_t size, tfm::FixWord preferred) {
  if (size <= 0) return preferred;
  if (Scaled(preferred, size) == target) return preferred;
  const double exact = static_cast<double>(target) * tfm::kFixUnity / static_cast<double>(size);
  int64_t g = std::llround(exact);
  // Scaled is monotone: walk to the last fix_word at or below the target.
  for (int step = 0; step < 4096 && Scaled(static_cast<tfm::FixWord>(g), size) > target; ++step)
    --g;
  for (int step = 0; step < 4096 && Scaled(static_cast<tfm::FixWord>(g + 1), size) <= target;
       ++step)
    ++g;
  if (Scaled(static_cast<tfm::FixWord>(g), size) != target) {
    // No fix_word gives the target (a size above 16pt steps by more than
    // one scaled point): the nearer neighbour.
    const int64_t below = Scaled(static_cast<tfm::FixWord>(g), size);
    const int64_t above = Scaled(static_cast<tfm::FixWord>(g + 1), size);
    return static_cast<tfm::FixWord>(target - below <= above - target ? g : g + 1);
  }
  // g is the largest that gives the target; the one nearest the exact ratio.
  int64_t lo = g;
  while (g - lo < 4096 && Scaled(static_cast<tfm::FixWord>(lo - 1), size) == target) --lo;
  const int64_t nearest = std::llround(exact);
  return static_cast<tfm::FixWord>(nearest < lo ? lo : nearest > g ? g : nearest);
}

tfm::FixWord VplFix(long double value, long double designUnits) {
  const vpl::RealReading r = vpl::ReadFix(FormatReal(value));
  const vpl::RealReading du = vpl::ReadFix(FormatReal(designUnits));
  const int64_t fix = r.fix;
  if (!du.readable || du.fix <= 0 || du.fix == tfm::kFixUnity) return static_cast<tfm::FixWord>(fix);
  return vpl::ScaleByDesignUnits(static_cast<tfm::FixWord>(fix),
                                      static_cast<tfm::FixWord>(du.fix));
}

long double VplValue(tfm::FixWord fix, long double designUnits) {
  const long double unit = designUnits / tfm::kFixUnity;
  const long double value = static_cast<long double>(fix) * unit;
  if (VplFix(value, designUnits) == fix) return value;
  // Eight significant digits may fall just beside: try values around it.
  for (int k = 1; k <= 8; ++k)
    for (int sign : {1, -1}) {
      const long double v = value + sign * k * unit / 8.0L;
      if (VplFix(v, designUnits) == fix) return v;
    }
  return value;
}

}  // namespace glymix::tex_accent
