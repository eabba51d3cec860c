#include "engine/joining_pass.h"

#include "driver/run_context.h"

namespace glymix {

// Placeholder until this stage lands.
void JoiningPass(RunContext&, uint8_t, PrototypeTable&, WorkFont&) {}

}  // namespace glymix
