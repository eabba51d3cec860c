#pragma once
// HEADER and the FONTDIMEN reader shared with the font data files.

#include "model/header_data.h"
#include "script/source_reader.h"

namespace glymix {

struct Script;
struct FontModel;

enum class FontDimenMode { Store, Keep };

void ReadHeader(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op);
void ReadFontDimen(Script& script, FontModel& model, FontDimenMode mode, FontDimenSet& fontDimen,
                   HeaderGiven& given, OperatorResult r, OperatorBuffer& op);

}  // namespace glymix
