#include "output/lig_listing.h"

#include "driver/run_context.h"

namespace glymix {

// Placeholder until this stage lands.
void ListLigtable(RunContext&, const std::string&, const LigList&, const LigList&) {}

}  // namespace glymix
