#pragma once
// Loads property-list data (.PL): header values for the virtual font from
// the header source, and a whole component font into the work font.

#include <string>

#include "model/header_data.h"
#include "model/work_font.h"

namespace glymix {

struct Script;
struct FontModel;

void ReadHeaderData(Script& script, FontModel& model, const std::string& name,
                    HeaderTriple& header);
void ReadFontData(Script& script, FontModel& model, const std::string& name, WorkFont& font);

}  // namespace glymix
