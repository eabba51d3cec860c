#pragma once
// AUTOTFM: a code of the virtual font without TFM data of its own
// (TFMFONT, TFMCHAR, NOTFMDATA) takes its TFM metrics by a rule, its
// MAPFONT's or the global OPTIONS one; the global rule wins.

#include <bitset>

#include "model/font_slot.h"
#include "model/virtual_char.h"

namespace glymix {

// AUTOTFMMAPCHAR takes the mapped character of the rule's font,
// AUTOTFMCHAR the code itself; AUTOTFMWIDTH follows the rule where the
// code gave none.
// `mapped`, when given, marks the codes whose TFM character is their
// mapped character (AUTOTFMMAPCHAR), so that a SETCHAR given by glyph name
// names it too.
void ApplyAutoTfm(const OptionSet& global, const FontSlotTable& slots, VirtualCharTable& chars,
                  std::bitset<256>* mapped = nullptr);

}  // namespace glymix
