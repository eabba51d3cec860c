#pragma once
// An accented character composed as TeX's \accent composes it: a base
// glyph of a component font with accents above or below it, each taken
// from a component font. The table gives the accents; the engine notes
// the metrics of every glyph while its font is read and then places the
// accents (engine/composite_placement.h).

#include <cstdint>
#include <vector>

#include "model/glyph_names.h"

#include "base/source_position.h"

namespace glymix {

enum class AccentPlace : uint8_t { Above, Below };

// One ACCENT or BELOWACCENT of a CHARACTER.
struct AccentSpec {
  uint8_t code = 0;
  uint8_t font = 0;          // the base's font when not given
  bool fontGiven = false;    // written back only when the table gave it
  AccentPlace place = AccentPlace::Above;
  bool positionGiven = false;
  long double position = 0.5L;  // BELOWACCENT: where its centre sits, a fraction of the base's width
  SourcePosition at;            // where the table gives it
  GlyphNameUse glyph{};      // the accent given by its glyph name (N name)
};

// A glyph as its font gives it, in fix_words of that font's design size,
// with the slant (FONTDIMEN 1) and x-height (FONTDIMEN 5) of its font.
struct ComposedGlyph {
  bool read = false;     // its font has been read
  bool present = false;  // the font has the character
  int32_t wd = 0, ht = 0, dp = 0, ic = 0;
  int32_t slant = 0, xHeight = 0;
};

// Where an accent is set, in the virtual font's design units from the
// reference point of the base.
struct PlacedAccent {
  uint8_t font = 0;
  uint8_t code = 0;
  long double right = 0.0L;
  long double up = 0.0L;
};

struct Composite {
  std::vector<AccentSpec> accents;  // in the order given: each over the result so far
  bool noKernLike = false;          // NOKERNLIKE: no kerns of the base
  // Filled while the fonts are read.
  ComposedGlyph base;
  std::vector<ComposedGlyph> accentGlyphs;  // one per accent
  // Filled by the placement: the accents that are set.
  std::vector<PlacedAccent> placed;
};

}  // namespace glymix
