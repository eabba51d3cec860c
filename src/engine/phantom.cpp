/*
 * Makes a character of the virtual font phantom when its map font is, unless the character has its
 * own setting.
 */
#include "engine/phantom.h"

#include "base/limits.h"

namespace glymix {

void ApplyPhantom(const FontSlotTable& slots, VirtualCharTable& chars) {
  for (VirtualChar& e : chars) {
    if (!InVirtualFont(e) || e.given.phantom) continue;
    if (e.map.font <= kMaxFont) {
      const FontSlot& slot = slots[e.map.font];
      if (slot.defined && slot.phantom) e.phantom = true;
    }
  }
}

}  // namespace glymix
