#pragma once
// OPTIONS, OUTPUT and SAVETABLE.

#include "script/source_reader.h"

namespace glymix {

struct RunContext;

void ReadOptions(RunContext& ctx, OperatorResult r, OperatorBuffer& op);
void ReadOutput(RunContext& ctx, OperatorResult r, OperatorBuffer& op);
void ReadSaveTable(RunContext& ctx, OperatorResult r, OperatorBuffer& op);

}  // namespace glymix
