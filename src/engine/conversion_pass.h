#pragma once
// The conversion pass: a component font's units and codes turned into
// the virtual font's, with the prototype table.

#include <cstdint>

#include "model/work_font.h"

namespace glymix {

struct RunContext;

void ConversionPass(RunContext& ctx, uint8_t f, PrototypeTable& prototypes, WorkFont& font);

}  // namespace glymix
