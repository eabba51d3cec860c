#include "maptable/header_reader.h"

#include "driver/run_context.h"

namespace glymix {

// Placeholder until this stage lands.
void ReadHeader(RunContext&, OperatorResult, OperatorBuffer&) {}
void ReadFontDimen(RunContext&, FontDimenMode, FontDimenSet&, HeaderGiven&, OperatorResult, OperatorBuffer&) {}

}  // namespace glymix
