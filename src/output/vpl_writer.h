#pragma once
// Writes the virtual font as a virtual property list (VPL).

#include "platform/line_sink.h"

namespace glymix {

struct RunContext;

void WriteVpl(RunContext& ctx, LineSink& out);

}  // namespace glymix
