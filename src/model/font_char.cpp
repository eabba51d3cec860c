/*
 * Lends pointers into a font's character table, null for absent codes, and blanks that table for
 * reuse.
 */
#include "model/font_char.h"

namespace glymix {

CharShapeRefs PresentShapes(FontCharTable& chars) {
  CharShapeRefs refs{};
  for (std::size_t c = 0; c < chars.size(); ++c)
    if (chars[c].present) refs[c] = &chars[c];
  return refs;
}

void ResetCharTable(FontCharTable& table) { table.fill(FontChar{}); }

}  // namespace glymix
