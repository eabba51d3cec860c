#pragma once
// The MAP TABLE's own dimensions are written in its units (TBFUNITS per
// TBFSIZE); the virtual font's are DESIGNUNITS per DESIGNSIZE. Once the
// header sources have set the latter, the table's values are converted.

#include "model/run_settings.h"
#include "model/virtual_char.h"

namespace glymix {

// Converts the virtual header's FONTDIMEN values (SLANT, a ratio, stays),
// every code's own metrics and PKWIDTH, the moves and rules of its DVI
// program and the kerns of the MAP TABLE's own LIGTABLE; returns the
// factor.
long double ConvertTableValues(RunSettings& settings, VirtualCharTable& chars);

}  // namespace glymix
