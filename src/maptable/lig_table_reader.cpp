#include "maptable/lig_table_reader.h"

#include "driver/run_context.h"

namespace glymix {

// Placeholder until this stage lands.
LigList ReadLigTable(RunContext&, OperatorResult, OperatorBuffer&) { return {}; }

}  // namespace glymix
