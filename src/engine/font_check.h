#pragma once
// The font check (design size and units, dimension ranges,
// NEXTLARGER/VARCHAR references) and the merge of a header source into
// the virtual header.

#include <cstdint>
#include <optional>

#include "base/reporter.h"
#include "model/char_shape.h"
#include "model/header_data.h"
#include "model/lig_list.h"
#include "model/run_settings.h"
#include "model/virtual_char.h"

namespace glymix {

// `chars` are the font's characters, `boundaryChar` its BOUNDARYCHAR;
// a NEXTLARGER or VARCHAR that refers to a missing character is dropped.
// For the virtual font, `codes` gives the messages about a code the
// position of the operator that made it. `programsChecked`: the
// LIGTABLE's programs had the reading checks since it was read whole
// (WorkFont::ligProgramsChecked).
void FontCheck(Reporter& report, const RunSettings& settings, HeaderData& header,
               FontDimenSet& fontDimen, std::optional<uint8_t> boundaryChar,
               const CharShapeRefs& chars, LigList& ligList,
               const VirtualCharTable* codes = nullptr, bool programsChecked = false);
// Completes the virtual header (in `settings`) from a header source read
// at `at` (its FONTAT when atGiven).
void HeaderMerge(Reporter& report, RunSettings& settings, HeaderTriple& source, long double at,
                 bool atGiven);
// The virtual font's DESIGNSIZE and DESIGNUNITS made what TeX and vptovf
// take, once the header sources have set them and before anything is
// converted with them: a design size from 1 to below 2048 points (else
// 1.0 or 2047.99, with a warning), design units above 0 and below 2048 as
// vptovf reads them (else 1.0, with an error).
void CorrectDesignValues(Reporter& report, HeaderData& header);

}  // namespace glymix
