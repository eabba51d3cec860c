#pragma once
// A walk over a character's DVI list that knows the font each command
// works in, and the one rule for a list that sets a character before any
// SELECTFONT: it sets from font 0, as vptovf's MAP does, and the output
// check reports it.

#include <cstdint>

#include "model/dvi_node.h"

namespace glymix {

// The font a DVI list works in before its first SELECTFONT.
inline constexpr int16_t kFontBeforeSelect = 0;

// The font current at a command of a DVI list.
struct DviFont {
  int16_t number = kFontBeforeSelect;
  bool selected = false;  // a SELECTFONT came before: false means the rule above applies
};

// Calls visit(node, font) for every command of `list` in order, with the
// font current at it (a SELECTFONT sees the font it selects).
template <class List, class Visit>
void ForEachDviCommand(List& list, Visit&& visit) {
  DviFont font;
  for (auto& node : list) {
    if (node.kind == DviKind::SelectFont) {
      font.number = node.font;
      font.selected = true;
    }
    visit(node, static_cast<const DviFont&>(font));
  }
}

}  // namespace glymix
