#pragma once
// The conversion pass: a component font's units and codes turned into
// the virtual font's, with the prototype table.

#include "engine/font_pass.h"

namespace glymix {

// Fills the font's prototype table (pass.work.prototypes) and retargets
// its LIGTABLE to the virtual font's codes.
void ConversionPass(const FontPass& pass);

}  // namespace glymix
