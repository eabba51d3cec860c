#include "engine/font_check.h"

#include "driver/run_context.h"

namespace glymix {

// Placeholder until this stage lands.
void FontCheck(RunContext&, HeaderData&, FontDimenSet&, CharTable&, LigList&) {}
void HeaderMerge(RunContext&, HeaderTriple&, long double, bool) {}

}  // namespace glymix
