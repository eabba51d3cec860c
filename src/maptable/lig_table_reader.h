#pragma once
// Reads one LIGTABLE operator into a list of records, in the order written.

#include "model/lig_list.h"
#include "script/source_reader.h"

namespace glymix {

struct RunContext;

LigList ReadLigTable(RunContext& ctx, OperatorResult r, OperatorBuffer& op);

}  // namespace glymix
