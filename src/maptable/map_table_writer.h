#pragma once
// Writes the resulting MAP TABLE (SAVETABLE), readable by a later run.

#include "platform/line_sink.h"

namespace glymix {

struct RunContext;

void WriteMapTable(RunContext& ctx, LineSink& out);

}  // namespace glymix
