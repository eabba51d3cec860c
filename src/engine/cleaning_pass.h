#pragma once
// The cleaning pass: which characters of a component font go into the
// virtual font, with automatic mapping, discards and the INCLUDECHAR
// closure; it also builds the font's boundary program.

#include <cstdint>

#include "model/work_font.h"

namespace glymix {

struct RunContext;

void CleaningPass(RunContext& ctx, uint8_t f, WorkFont& font);

}  // namespace glymix
