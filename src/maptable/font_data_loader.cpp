#include "maptable/font_data_loader.h"

#include "driver/run_context.h"

namespace glymix {

// Placeholder until this stage lands.
void ReadHeaderData(RunContext&, const std::string&, HeaderTriple&) {}
void ReadFontData(RunContext&, const std::string&, WorkFont&) {}

}  // namespace glymix
