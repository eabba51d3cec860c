#include "maptable/map_font_reader.h"

#include "driver/run_context.h"

namespace glymix {

// Placeholder until this stage lands.
void ReadMapFont(RunContext&, OperatorResult, OperatorBuffer&) {}
void ReadIncludeChar(RunContext&, OperatorResult, OperatorBuffer&, IncludeCharTarget) {}

}  // namespace glymix
