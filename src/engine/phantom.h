#pragma once
// PHANTOM: a code of the virtual font that says neither PHANTOM nor
// NOPHANTOM is a phantom when its MAPFONT is (by its own option or the
// global one), once every font is processed.

#include "model/font_slot.h"
#include "model/virtual_char.h"

namespace glymix {

void ApplyPhantom(const FontSlotTable& slots, VirtualCharTable& chars);

}  // namespace glymix
