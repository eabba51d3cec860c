#pragma once
// The cleaning pass: which characters of a component font go into the
// virtual font, with automatic mapping, discards and the INCLUDECHAR
// closure; it also builds the font's boundary program.

#include <cstdint>

#include "base/reporter.h"
#include "model/font_model.h"
#include "model/work_font.h"

namespace glymix {

void CleaningPass(Reporter& report, FontModel& model, const FontOptions& options, uint8_t f,
                  WorkFont& font);

}  // namespace glymix
