#pragma once
// Writes the virtual font as a virtual property list (VPL). The model is
// written as it stands; PrepareOutput makes it ready first.

#include <optional>

#include "base/date_text.h"
#include "base/line_sink.h"
#include "model/font_model.h"

namespace glymix {

// The FONTAT that the VPL gives a component font, in the virtual font's
// design units; none for a font used at the virtual font's design size.
std::optional<long double> VplFontAt(const FontSlot& slot, const HeaderData& header);

// `now` is the date of the VTITLE's date line.
void WriteVpl(const FontModel& model, const DateTime& now, LineSink& out);

}  // namespace glymix
