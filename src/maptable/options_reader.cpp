#include "maptable/options_reader.h"

#include "driver/run_context.h"

namespace glymix {

// Placeholder until this stage lands.
void ReadOptions(RunContext&, OperatorResult, OperatorBuffer&) {}
void ReadOutput(RunContext&, OperatorResult, OperatorBuffer&) {}
void ReadSaveTable(RunContext&, OperatorResult, OperatorBuffer&) {}

}  // namespace glymix
