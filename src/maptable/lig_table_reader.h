#pragma once
// Reads one LIGTABLE operator into a list of records, in the order written.

#include "model/lig_list.h"
#include "script/source_reader.h"

namespace glymix {

struct Script;
struct FontModel;

LigList ReadLigTable(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op);

}  // namespace glymix
