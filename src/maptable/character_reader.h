#pragma once
// CHARACTER (CHAR): one code of the virtual font.

#include <cstdint>

#include "model/virtual_char.h"
#include "script/source_reader.h"

namespace glymix {

struct Script;
struct FontModel;

void ReadCharacter(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op);
// CHARACTERS c1 c2: the codes c1 to c2, each with the sub-operators given,
// SETCHAR and TFMCHAR c standing for the consecutive characters from c.
void ReadCharacters(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op);
// The one way the MAP TABLE changes where a code's glyph comes from (its
// "Character Status").
void SetGlyphSource(Script& script, FontModel& model, uint8_t code, GlyphSource kind);
void ReadSetDvi(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op,
                uint8_t code, uint8_t mapFont);
void ReadVarChar(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op,
                 uint8_t code);

}  // namespace glymix
