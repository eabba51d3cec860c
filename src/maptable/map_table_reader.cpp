#include "maptable/map_table_reader.h"

#include "driver/run_context.h"

namespace glymix {

// Placeholder until this stage lands.
void ReadMapTable(RunContext&, const std::string&) {}

}  // namespace glymix
