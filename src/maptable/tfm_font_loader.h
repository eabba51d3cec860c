#pragma once
// Font data from TFM files. A TFM file gives the work font exactly what
// its property list, as tftopl writes it, gives through the property-list
// loader: the same header values, FONTDIMEN, LIGTABLE records and
// characters, the same warnings, and the same checks of the program.

#include <string>

#include "model/font_model.h"
#include "model/header_data.h"
#include "model/work_font.h"
#include "script/script.h"

namespace glymix {

// The component font in the TFM file at path (as found by OpenFontFile).
// A file that cannot be read, or is no valid TFM, is a severe error that
// names it; the work font then stays as it was reset.
void LoadTfmFontData(Script& script, FontModel& model, const std::string& path, WorkFont& font);

// Header values of the header source in the TFM file at path: what the
// MAP TABLE's own HEADER left open.
void LoadTfmHeaderData(Script& script, FontModel& model, const std::string& path,
                       HeaderTriple& header);

}  // namespace glymix
