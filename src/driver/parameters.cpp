#include "driver/parameters.h"

#include "driver/run_context.h"

namespace glymix {

// Placeholder until the parameter sources land: sets nothing.
void ProcessParameters(RunContext&, const std::vector<std::string>&) {}

}  // namespace glymix
