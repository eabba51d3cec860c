#include "output/vpl_writer.h"

#include "driver/run_context.h"

namespace glymix {

// Placeholder until this stage lands.
void WriteVpl(RunContext&, LineSink&) {}

}  // namespace glymix
