#pragma once
// DVI list commands built in one call, for tests that write a character's
// program by hand.

#include <cstdint>
#include <string>

#include "model/dvi_node.h"

namespace glymix::testing {

inline DviNode SelectFont(int16_t font) {
  DviNode n;
  n.kind = DviKind::SelectFont;
  n.font = font;
  return n;
}

// A SETCHAR with the sizes the engine would have filled in.
inline DviNode SetChar(uint8_t c, long double width = 0.0L, long double height = 0.0L,
                       long double depth = 0.0L) {
  DviNode n;
  n.kind = DviKind::SetChar;
  n.character = c;
  n.width = width;
  n.height = height;
  n.depth = depth;
  return n;
}

inline DviNode Move(DviKind kind, long double amount) {
  DviNode n;
  n.kind = kind;
  n.value1 = amount;
  return n;
}

inline DviNode Rule(long double height, long double width) {
  DviNode n;
  n.kind = DviKind::SetRule;
  n.value1 = height;
  n.value2 = width;
  return n;
}

// A command without values, or a special with its text.
inline DviNode Plain(DviKind kind, const std::string& text = "") {
  DviNode n;
  n.kind = kind;
  n.text = text;
  return n;
}

}  // namespace glymix::testing
