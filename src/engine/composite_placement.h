#pragma once
// Composite characters: a base glyph with accents over and under it,
// placed as TeX's \accent places them, so that the virtual font sets its
// glyphs at the DVI positions TeX gives at the virtual font's design size.

#include <cstdint>
#include <vector>

#include "base/reporter.h"
#include "model/composite.h"
#include "model/font_model.h"
#include "model/work_font.h"

namespace glymix {

// Makes `code` a composite: the glyph `baseCode` of font `baseFont` with
// the accents in the order given, each over (or under) the result so far.
// It must be called before the component fonts are read, as the MAP
// TABLE's CHARACTER entries are.
void ComposeCharacter(FontModel& model, uint8_t code, uint8_t baseFont, uint8_t baseCode,
                      const std::vector<AccentSpec>& accents);

// The font of an accent: its own, else the base's.
uint8_t AccentFont(const VirtualChar& e, const AccentSpec& accent);

// While component font f is being read (its data in its own units, before
// the passes): the glyphs of f that composites take, with f's slant and
// x-height.
void NoteComposedGlyphs(VirtualCharTable& chars, uint8_t f, const WorkFont& font);

// After every component font: each composite's accents placed and its box
// made (width, height, depth and italic correction, unless given). An
// accent that its font lacks is reported and left out. With TRACE the LOG
// lists each placement. The kerns of the table's own LIGTABLE with a
// composite's letter on the right are copied for it, as the fonts' kerns
// are when their programs are converted.
void PlaceComposites(Reporter& report, FontModel& model);

}  // namespace glymix
