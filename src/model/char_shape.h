#pragma once
// What a character of any font carries into a TFM file: its four
// dimensions and its NEXTLARGER or VARCHAR data. A character of the
// virtual font and one of a component font both have it, so that metrics
// copy from one to the other and one font check serves both.

#include <array>
#include <cstdint>

namespace glymix {

enum class LargerKind : uint8_t { None = 0, NextLarger = 1, VarChar = 2, VarCharRep = 3 };

struct CharShape {
  long double charWd = 0.0L;
  long double charHt = 0.0L;
  long double charDp = 0.0L;
  long double charIc = 0.0L;
  LargerKind largerKind = LargerKind::None;
  uint8_t nextLarger = 0;
  uint8_t varTop = 0;
  uint8_t varMid = 0;
  uint8_t varBot = 0;
  uint8_t varRep = 0;
};

// A font's characters as the font check sees them: per code its shape,
// or none where the font has no such character.
using CharShapeRefs = std::array<CharShape*, 256>;

}  // namespace glymix
