#include "maptable/map_table_writer.h"

#include "driver/run_context.h"

namespace glymix {

// Placeholder until this stage lands.
void WriteMapTable(RunContext&, LineSink&) {}

}  // namespace glymix
