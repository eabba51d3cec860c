#pragma once
// CHARACTER (CHAR): one code of the virtual font.

#include <cstdint>

#include "model/char_record.h"
#include "script/source_reader.h"

namespace glymix {

struct RunContext;

void ReadCharacter(RunContext& ctx, OperatorResult r, OperatorBuffer& op);
// The one way the MAP TABLE changes a character's status.
void SetCharStatus(RunContext& ctx, uint8_t code, CharStatus kind);
void ReadSetDvi(RunContext& ctx, OperatorResult r, OperatorBuffer& op, uint8_t code,
                uint8_t mapFont);
void ReadVarChar(RunContext& ctx, OperatorResult r, OperatorBuffer& op, uint8_t code);

}  // namespace glymix
