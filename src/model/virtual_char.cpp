/*
 * Collects the shapes of the codes in the virtual font, and empties entries of its code table.
 */
#include "model/virtual_char.h"

namespace glymix {

CharShapeRefs VirtualShapes(VirtualCharTable& chars) {
  CharShapeRefs refs{};
  // The pointers lead into chars, which must outlive them.
  for (std::size_t c = 0; c < chars.size(); ++c)
    if (InVirtualFont(chars[c])) refs[c] = &chars[c];
  return refs;
}

void ResetCharTable(VirtualCharTable& table) {
  for (VirtualChar& c : table) c = VirtualChar{};
}

void FreeDVIList(VirtualChar& entry) {
  entry.dviList.clear();
  entry.dviList.shrink_to_fit();
}

}  // namespace glymix
