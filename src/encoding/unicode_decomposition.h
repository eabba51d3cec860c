#pragma once
// Accented letters taken apart: a glyph name, through its Unicode value
// and Unicode's canonical decomposition, as a base glyph and the accent
// glyphs on it ("eacute" is e and acute; "uni1EC7" is e, dotbelow and
// circumflex, the accent nearest the letter first).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "encoding/glyph_list.h"

namespace glymix {

// A combining mark and the glyph name of the accent that stands for it
// in a font; below: the accent goes under the letter.
struct AccentMark {
  char32_t mark;
  const char* glyph;
  bool below;
};

// The one table of the combining marks that have an accent glyph.
std::span<const AccentMark> AccentMarks();
const AccentMark* FindAccentMark(char32_t mark);

// The full canonical decomposition of c (applied until nothing is left to
// take apart); {c} when it has none.
std::vector<char32_t> CanonicalDecomposition(char32_t c);

struct AccentGlyph {
  std::string glyph;
  bool below = false;
};

struct GlyphDecomposition {
  std::string base;                  // the glyph name of the letter
  std::vector<AccentGlyph> accents;  // nearest the letter first
};

// The parts of a glyph that stands for one character which decomposes
// into a letter and marks of the table; none otherwise.
std::optional<GlyphDecomposition> DecomposeGlyph(std::string_view name, const GlyphList& list);

}  // namespace glymix
