#pragma once
// The joining pass: a converted font's programs and metrics moved into
// the virtual font.

#include <cstdint>

#include "base/reporter.h"
#include "model/font_model.h"
#include "model/work_font.h"

namespace glymix {

void JoiningPass(Reporter& report, FontModel& model, uint8_t f, PrototypeTable& prototypes,
                 WorkFont& font);

}  // namespace glymix
