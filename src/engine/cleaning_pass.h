#pragma once
// The cleaning pass: which characters of a component font go into the
// virtual font, with automatic mapping, discards and the INCLUDECHAR
// closure; it also builds the font's boundary program.

#include "engine/font_pass.h"

namespace glymix {

// Works with the options in effect for the font (pass.work.options).
void CleaningPass(const FontPass& pass);

}  // namespace glymix
