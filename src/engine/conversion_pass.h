#pragma once
// The conversion pass: a component font's units and codes turned into
// the virtual font's, with the prototype table.

#include <cstdint>

#include "base/reporter.h"
#include "model/font_model.h"
#include "model/work_font.h"

namespace glymix {

void ConversionPass(Reporter& report, FontModel& model, uint8_t f, PrototypeTable& prototypes,
                    WorkFont& font);

}  // namespace glymix
