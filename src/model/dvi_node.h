#pragma once
// One command of a character's DVI (MAP) list.

#include <cstdint>
#include <string>
#include <vector>

#include "model/glyph_names.h"

namespace glymix {

enum class DviKind : uint8_t {
  SelectFont = 0,
  SetChar = 1,
  SetRule = 2,
  MoveRight = 3,
  MoveLeft = 4,
  MoveUp = 5,
  MoveDown = 6,
  Push = 7,
  Pop = 8,
  Special = 9,
  SpecialHex = 10,
};

struct DviNode {
  DviKind kind = DviKind::Push;
  int16_t font = 0;       // SELECTFONT
  uint8_t character = 0;  // SETCHAR
  // SETCHAR: height, width and depth of the set character (filled by the
  // engine). SETRULE: value1 = first value (height), value2 = second (width).
  // Moves: value1 is the amount.
  long double height = 0.0L;
  long double width = 0.0L;
  long double depth = 0.0L;
  long double value1 = 0.0L;
  long double value2 = 0.0L;
  std::string text;  // SPECIAL, SPECIALHEX (at most 255)
  GlyphNameUse glyph;  // SETCHAR given by a glyph name of the selected font
};

// A DVI list in the order written; an empty vector is "none".
using DviList = std::vector<DviNode>;

}  // namespace glymix
