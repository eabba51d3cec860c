#pragma once
// A character of a component font (or header source) while the font is
// processed: its shape as the font file gives it, whether the font has
// it, and the cleaning pass's state of it.

#include <array>
#include <cstdint>

#include "model/char_shape.h"

namespace glymix {

// What the cleaning pass has still to do with a character.
enum class TWork : uint8_t { NoWork = 0, IncludeRequested = 1, DiscardRequested = 2 };

struct FontChar : CharShape {
  bool present = false;   // the font has it (and it was not discarded)
  bool included = false;  // it goes into the virtual font
  bool mark = false;      // it is the source of a mapped code: it keeps that code
  TWork work = TWork::NoWork;
};

using FontCharTable = std::array<FontChar, 256>;

// The shapes of the characters the font has.
CharShapeRefs PresentShapes(FontCharTable& chars);
// Every character absent, every field at its start value.
void ResetCharTable(FontCharTable& table);

}  // namespace glymix
