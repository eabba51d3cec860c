#pragma once
// The font check (design size and units, dimension ranges,
// NEXTLARGER/VARCHAR references) and the merge of a header source into
// the virtual header.

#include "model/char_record.h"
#include "model/header_data.h"
#include "model/lig_list.h"

namespace glymix {

struct RunContext;

void FontCheck(RunContext& ctx, HeaderData& header, FontDimenSet& fontDimen, CharTable& chars,
               LigList& ligList);
void HeaderMerge(RunContext& ctx, HeaderTriple& source, long double at, bool atGiven);

}  // namespace glymix
