#pragma once
// DISCARDCHAR and NOAUTOADDCHAR.

#include <cstdint>

#include "script/source_reader.h"

namespace glymix {

struct RunContext;

void ReadDiscardChar(RunContext& ctx, OperatorResult r, OperatorBuffer& op);
void ReadNoAutoAddChar(RunContext& ctx, OperatorResult r, OperatorBuffer& op);
// Adds (c, f) at the front of the DISCARDCHAR list unless it is there.
void AddDiscard(RunContext& ctx, uint8_t c, uint8_t f);
// Keeps output code c free of automatically added characters.
void ReserveCode(RunContext& ctx, uint8_t c);

}  // namespace glymix
