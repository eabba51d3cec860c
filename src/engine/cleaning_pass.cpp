#include "engine/cleaning_pass.h"

#include "driver/run_context.h"

namespace glymix {

// Placeholder until this stage lands.
void CleaningPass(RunContext&, uint8_t, WorkFont&) {}

}  // namespace glymix
