#pragma once
// A PostScript encoding vector (.enc, as dvips and pdftex read them): the
// name of the encoding and the glyph names of the codes 0 to 255.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace glymix {

constexpr const char* kNotDefGlyph = ".notdef";

struct EncodingVector {
  std::string name;                     // "ECEncoding"
  std::array<std::string, 256> glyphs;  // ".notdef" where a code has no glyph
};

struct EncodingParse {
  std::optional<EncodingVector> vector;
  std::string error;  // why there is none
};

// The text of an .enc file: "/Name [ /glyph ... ] def", comments from
// "%" to the line end. Exactly 256 glyph names make a vector.
EncodingParse ParseEncodingVector(std::string_view text);

}  // namespace glymix
