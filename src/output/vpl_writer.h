#pragma once
// Writes the virtual font as a virtual property list (VPL).

#include <string>

#include "platform/clock.h"
#include "platform/line_sink.h"

namespace glymix {

struct RunContext;

// Writes the VPL; clamps DESIGNSIZE and a negative FACE in the output
// header and completes the metrics of SETDVI characters on the way.
void WriteVpl(RunContext& ctx, LineSink& out);

// "October  7, 2024 [Monday]": the date as the VPL title and the resulting
// MAP TABLE show it.
std::string DateText(const DateTime& date);

}  // namespace glymix
