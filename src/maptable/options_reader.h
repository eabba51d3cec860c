/*
 * Declares the readers that store these operators' parameters and keywords in the model's
 * settings, each called with the operator just read.
 */
#pragma once
// OPTIONS, OUTPUT and SAVETABLE.

#include "script/source_reader.h"

namespace glymix {

struct Script;
struct FontModel;

void ReadOptions(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op);
void ReadOutput(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op);
void ReadSaveTable(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op);

}  // namespace glymix
