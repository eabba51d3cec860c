#include "maptable/discard_reader.h"

#include "driver/run_context.h"

namespace glymix {

// Placeholder until this stage lands.
void ReadDiscardChar(RunContext&, OperatorResult, OperatorBuffer&) {}
void ReadNoAutoAddChar(RunContext&, OperatorResult, OperatorBuffer&) {}
void AddDiscard(RunContext&, uint8_t, uint8_t) {}
void ReserveCode(RunContext&, uint8_t) {}

}  // namespace glymix
