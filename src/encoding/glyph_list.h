#pragma once
// Glyph names to Unicode: the Adobe glyph list (glyphlist.txt) and TeX's
// additions (texglyphlist.txt), "name;0041" or "name;0066 0069", and the
// names that carry their value ("uni1EC7", "u1F600").

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace glymix {

using GlyphUnicode = std::vector<char32_t>;

class GlyphList {
 public:
  // Adds the lines of one list; a name already known keeps its first
  // value, so the list read first wins. Of alternatives ("F766,0066")
  // the first is taken.
  void AddList(std::string_view text);
  // The characters a glyph name stands for; empty when it is unknown.
  GlyphUnicode Unicode(std::string_view name) const;
  // The first name of the lists that stands for the one character c;
  // "uniXXXX" when none does.
  std::string Name(char32_t c) const;
  std::size_t size() const { return names_.size(); }

 private:
  std::unordered_map<std::string, GlyphUnicode> names_;
  std::unordered_map<char32_t, std::string> firstNames_;
};

}  // namespace glymix
