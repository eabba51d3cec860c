#pragma once
// The font check (design size and units, dimension ranges,
// NEXTLARGER/VARCHAR references) and the merge of a header source into
// the virtual header.

#include "base/reporter.h"
#include "model/char_record.h"
#include "model/header_data.h"
#include "model/lig_list.h"
#include "model/run_settings.h"

namespace glymix {

void FontCheck(Reporter& report, const RunSettings& settings, HeaderData& header,
               FontDimenSet& fontDimen, CharTable& chars, LigList& ligList);
// Completes the virtual header (in `settings`) from a header source read
// at `at` (its FONTAT when atGiven).
void HeaderMerge(Reporter& report, RunSettings& settings, HeaderTriple& source, long double at,
                 bool atGiven);

}  // namespace glymix
