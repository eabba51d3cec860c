#pragma once
// DISCARDCHAR and NOAUTOADDCHAR.

#include <cstdint>

#include "model/glyph_names.h"
#include "script/source_reader.h"

namespace glymix {

struct Script;
struct FontModel;

void ReadDiscardChar(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op);
void ReadNoAutoAddChar(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op);
// Adds (c, f) at the front of the DISCARDCHAR list unless it is there.
// A character given by name (glyph pending) waits for its font's names.
void AddDiscard(Script& script, FontModel& model, uint8_t c, uint8_t f,
                const GlyphNameUse& glyph = {});
// Keeps output code c free of automatically added characters.
void ReserveCode(Script& script, FontModel& model, uint8_t c);

}  // namespace glymix
