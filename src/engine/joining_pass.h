#pragma once
// The joining pass: a converted font's programs and metrics moved into
// the virtual font.

#include <cstdint>

#include "model/work_font.h"

namespace glymix {

struct RunContext;

void JoiningPass(RunContext& ctx, uint8_t f, PrototypeTable& prototypes, WorkFont& font);

}  // namespace glymix
