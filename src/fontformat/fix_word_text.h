#pragma once
// The decimal text of a fix_word as tftopl prints it after "R ": just
// enough fraction digits that pltotf gets every bit of the fix_word back.
// tftopl prints the design size and the parameters the same way.

#include <array>
#include <string>
#include <string_view>

#include "fontformat/tfm_format.h"

namespace glymix::tfm {

// Room for the longest text ("-2047.999999" is twelve characters).
using FixWordChars = std::array<char, 24>;

// "-0.5", "0.041667", "10.0": a minus sign for a negative value, at least
// one digit before and one after the point.
std::string FixWordText(FixWord value);

// The same text, written into `room` (no allocation, for a reader that
// converts every dimension of a font); the view points into `room`.
std::string_view WriteFixWordText(FixWord value, FixWordChars& room);

// The real that the property-list reader makes of that text: ReadDecimal
// of the digits, negated after a minus sign. It is made from the digits as
// they come, without the text, by the same operations in the same order,
// so that every bit is the same.
long double FixWordTextReal(FixWord value);

}  // namespace glymix::tfm
