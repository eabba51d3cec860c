#include "maptable/character_reader.h"

#include "driver/run_context.h"

namespace glymix {

// Placeholder until this stage lands.
void ReadCharacter(RunContext&, OperatorResult, OperatorBuffer&) {}
void SetCharStatus(RunContext&, uint8_t, CharStatus) {}
void ReadSetDvi(RunContext&, OperatorResult, OperatorBuffer&, uint8_t, uint8_t) {}
void ReadVarChar(RunContext&, OperatorResult, OperatorBuffer&, uint8_t) {}

}  // namespace glymix
