#pragma once
// HEADER and the FONTDIMEN reader shared with the font data files.

#include "base/reporter.h"
#include "model/header_data.h"
#include "script/source_reader.h"

namespace glymix {

struct Script;
struct FontModel;

enum class FontDimenMode { Store, Keep };

void ReadHeader(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op);
// The warning on a FONTDIMEN parameter beyond those the model holds.
Message ParameterIgnored(int32_t k);
// `at`, when given, keeps where each parameter was given.
void ReadFontDimen(Script& script, FontModel& model, FontDimenMode mode, FontDimenSet& fontDimen,
                   HeaderGiven& given, OperatorResult r, OperatorBuffer& op,
                   HeaderPositions* at = nullptr);

}  // namespace glymix
