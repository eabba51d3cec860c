#pragma once
// COMPOSE: which codes of OUTPUT's ENCODING become composites of a letter
// and accents. A code qualifies when the table does not define it and no
// BYNAME font has its glyph by name, and its glyph name decomposes (by the
// glyph list's Unicode value and Unicode's canonical decomposition) into a
// letter and accents that one component font has by name: the first such
// font, in the order of the fonts.

#include <cstdint>
#include <string>
#include <vector>

#include "encoding/glyph_list.h"
#include "model/font_model.h"

namespace glymix {

struct PlannedAccent {
  uint8_t code = 0;
  bool below = false;
  std::string glyph;
};

struct PlannedComposite {
  uint8_t code = 0;         // of the virtual font
  std::string name;         // its glyph name
  uint8_t font = 0;         // the font of the letter and the accents
  uint8_t base = 0;         // the letter's code in that font
  std::string baseName;
  std::vector<PlannedAccent> accents;  // nearest the letter first
};

// Decided once the MAP TABLE is read and the fonts' names are known, before
// any font is loaded: an accent above an i or a j sits on the dotless
// letter where the font has it.
std::vector<PlannedComposite> PlanComposites(const FontModel& model, const GlyphList& list);

}  // namespace glymix
