#pragma once
// TeX's arithmetic of an accent over a character (\accent), in scaled
// points of the fonts at their sizes, and the way back from scaled
// points to the values of a VPL that give exactly those scaled points in
// a DVI driver. The reals are C doubles and the rounding Pascal's, as TeX
// computes them.

#include <cstdint>

#include "fontformat/tfm_format.h"

namespace glymix::tex_accent {

// A fix_word of a font loaded at `size` scaled points, as TeX and the DVI
// drivers scale it (TeX's store_scaled).
int32_t Scaled(tfm::FixWord fix, int32_t size);
// TeX's size of a font of that design size (a fix_word in points).
int32_t SizeOfDesign(tfm::FixWord designSize);

// The base and accent as TeX sees them (scaled points; slants as TeX
// keeps FONTDIMEN 1, the fix_word with 16 fraction bits).
struct AccentInput {
  int32_t baseWidth = 0, baseHeight = 0;
  tfm::FixWord baseSlant = 0;
  int32_t accentWidth = 0, xHeight = 0;
  tfm::FixWord accentSlant = 0;
};
struct AccentShift {
  int32_t right = 0;  // TeX's delta: the kern before the accent
  int32_t up = 0;     // h - x: how far the accent is raised
};
// The accent over the base: delta = round((w - a)/2 + h*t - x*s), raised
// by h - x.
AccentShift Above(const AccentInput& in);
// The accent under the base, its centre at `position` times the base's
// width; not moved vertically.
AccentShift Below(const AccentInput& in, long double position);

// A fix_word that scales to exactly `target` at `size`, the preferred one
// when it does; the nearest when none does.
tfm::FixWord FixForScaled(int32_t target, int32_t size, tfm::FixWord preferred);

// What vptovf makes of a value written with FormatReal in a VPL of these
// design units (a fix_word of the design size).
tfm::FixWord VplFix(long double value, long double designUnits);
// A value in design units that vptovf reads as `fix`.
long double VplValue(tfm::FixWord fix, long double designUnits);

}  // namespace glymix::tex_accent
