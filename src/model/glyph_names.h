#pragma once
// Glyph names of codes: the encoding of the virtual font or of a
// component font, and a name the MAP TABLE gave for a code of a
// component font, which is looked up once that font's names are known.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/source_position.h"

namespace glymix {

// Where a font's names came from, in the order they are looked for.
enum class GlyphNameSource : uint8_t { Encoding, FontMap, VirtualFont, Afm, CodingScheme };

struct GlyphNames {
  std::string file;  // the file the names were read from (as found)
  std::string encodingName;  // the PostScript name of an encoding vector
  GlyphNameSource source = GlyphNameSource::Encoding;
  std::array<std::string, 256> names;  // empty or ".notdef": the code has none

  bool Has(uint8_t code) const;
  // The first code that has the name.
  std::optional<uint8_t> Code(std::string_view name) const;
};

// A code of a component font given by its name: the name, where it was
// read and whether it still waits for the font's names.
struct GlyphNameUse {
  std::string name;
  SourcePosition at;
  bool pending = false;
  uint8_t offset = 0;  // CHARACTERS: the code is the name's plus this
};

}  // namespace glymix
