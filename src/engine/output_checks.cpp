#include "engine/output_checks.h"

#include "driver/run_context.h"

namespace glymix {

// Placeholder until this stage lands.
bool CheckFontRef(RunContext&, const std::string&, int16_t, bool) { return false; }
void CheckOutputChars(RunContext&) {}
void CheckExternalLigtable(RunContext&, bool) {}
LigList ExtractProgram(RunContext&, int) { return {}; }
void MergeExternalLigtable(RunContext&) {}

}  // namespace glymix
