#pragma once
// ACCENT, BELOWACCENT and NOKERNLIKE in a CHARACTER: the accents composed
// over and under a mapped character's glyph.

#include <cstdint>
#include <string>

#include "model/composite.h"

namespace glymix {

struct Script;
struct FontModel;

// (ACCENT c), (ACCENT c f), (BELOWACCENT c f R p): the parameter text
// after the operator's name.
void ReadAccent(Script& script, FontModel& model, uint8_t code, AccentPlace place,
                std::string parameters);
// (NOKERNLIKE): the composite takes no kerns of its base.
void ReadNoKernLike(Script& script, FontModel& model, uint8_t code, const std::string& parameters);

}  // namespace glymix
