#pragma once
// HEADER and the FONTDIMEN reader shared with the font data files.

#include "model/header_data.h"
#include "script/source_reader.h"

namespace glymix {

struct RunContext;

enum class FontDimenMode { Store, Keep };

void ReadHeader(RunContext& ctx, OperatorResult r, OperatorBuffer& op);
void ReadFontDimen(RunContext& ctx, FontDimenMode mode, FontDimenSet& fontDimen,
                   HeaderGiven& given, OperatorResult r, OperatorBuffer& op);

}  // namespace glymix
