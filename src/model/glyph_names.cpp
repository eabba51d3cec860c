/*
 * Looks names up by code and codes by name, an empty name and .notdef both counting as none.
 */
#include "model/glyph_names.h"

namespace glymix {

bool GlyphNames::Has(uint8_t code) const {
  const std::string& n = names[code];
  return !n.empty() && n != ".notdef";
}

std::optional<uint8_t> GlyphNames::Code(std::string_view name) const {
  // Without this an empty name would match the first unnamed code.
  if (name.empty() || name == ".notdef") return std::nullopt;
  for (int c = 0; c < 256; ++c)
    if (names[static_cast<std::size_t>(c)] == name) return static_cast<uint8_t>(c);
  return std::nullopt;
}

}  // namespace glymix
