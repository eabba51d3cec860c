#pragma once
// Writes the virtual font as a virtual property list (VPL). The model is
// written as it stands; PrepareOutput makes it ready first.

#include "base/date_text.h"
#include "base/line_sink.h"
#include "model/font_model.h"

namespace glymix {

// `now` is the date of the VTITLE's date line.
void WriteVpl(const FontModel& model, const DateTime& now, LineSink& out);

}  // namespace glymix
