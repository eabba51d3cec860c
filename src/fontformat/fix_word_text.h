#pragma once
// The decimal text of a fix_word as tftopl prints it after "R ": just
// enough fraction digits that pltotf gets every bit of the fix_word back.
// tftopl prints the design size and the parameters the same way.

#include <string>

#include "fontformat/tfm_format.h"

namespace glymix::tfm {

// "-0.5", "0.041667", "10.0": a minus sign for a negative value, at least
// one digit before and one after the point.
std::string FixWordText(FixWord value);

}  // namespace glymix::tfm
