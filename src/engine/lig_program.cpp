#include "engine/lig_program.h"

#include "driver/run_context.h"

namespace glymix {

// Placeholder until this stage lands.
void CheckLigPrograms(RunContext&, LigList&, LabelSet&) {}
void CheckFontLigtable(RunContext&, const HeaderData&, const CharTable&, LigList&) {}
void TraceLabels(RunContext&, LigList&) {}
void RecountSkips(RunContext&, LigList&) {}
void PurgeLigList(RunContext&, LigList&, bool) {}

}  // namespace glymix
