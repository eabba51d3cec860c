#pragma once
// The glyph names of the encoded characters of an AFM file (Adobe font
// metrics): "C 14 ; WX 833 ; N ffi ; ..." names code 14 ffi.

#include <array>
#include <string>
#include <string_view>

namespace glymix {

struct AfmGlyphNames {
  std::array<std::string, 256> glyphs;  // empty where the AFM names none
  int named = 0;                        // codes with a name
};

// The character metrics lines of the text; a code outside 0..255 (-1 is an
// unencoded glyph) is passed over.
AfmGlyphNames ParseAfmGlyphNames(std::string_view text);

}  // namespace glymix
