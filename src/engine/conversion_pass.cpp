#include "engine/conversion_pass.h"

#include "driver/run_context.h"

namespace glymix {

// Placeholder until this stage lands.
void ConversionPass(RunContext&, uint8_t, PrototypeTable&, WorkFont&) {}

}  // namespace glymix
