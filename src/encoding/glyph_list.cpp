/*
 * Turns glyph list texts into two maps, one from a glyph name to its characters and one from a
 * single character back to a name, and answers lookups in both directions. A name missing from the
 * lists is worked out from the hex digits it carries, and a character missing from them is given a
 * name of that form. Both maps keep the first entry for a key, so the order of the AddList calls
 * decides which list wins.
 */
#include "encoding/glyph_list.h"

#include <charconv>

#include "base/text_lines.h"

namespace glymix {
namespace {

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// The digits are checked first because from_chars would also take lower case and would stop
// quietly at the first other character. Surrogates and values above 10FFFF are refused; `value` is
// written only on success.
bool HexValue(std::string_view digits, char32_t& value) {
  if (digits.empty()) return false;
  for (char c : digits)
    if (!IsHex(c)) return false;
  uint32_t v = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), v, 16);
  if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
  value = v;
  return true;
}

// "0066 0069" as two characters; empty when a value is no hex number.
GlyphUnicode Values(std::string_view text) {
  GlyphUnicode out;
  std::size_t k = 0;
  while (k < text.size()) {
    while (k < text.size() && text[k] == ' ') ++k;
    std::size_t end = text.find(' ', k);
    if (end == std::string_view::npos) end = text.size();
    if (end > k) {
      char32_t v = 0;
      if (!HexValue(text.substr(k, end - k), v)) return {};
      out.push_back(v);
    }
    k = end;
  }
  return out;
}

}  // namespace

void GlyphList::AddList(std::string_view text) {
  ForEachLine(text, [&](std::string_view line) {
    if (line.empty() || line[0] == '#') return;
    const std::size_t semi = line.find(';');
    if (semi == std::string_view::npos || semi == 0) return;
    std::string_view values = line.substr(semi + 1);
    // Without a comma find gives npos, and substr then keeps the whole text.
    values = values.substr(0, values.find(','));
    GlyphUnicode u = Values(values);
    if (u.empty()) return;
    const std::string name(line.substr(0, semi));
    // A sequence such as "0066 0069" has no single character to lead back from, so it stays out of
    // the reverse map. This comes before the line that moves `u` away.
    if (u.size() == 1) firstNames_.emplace(u[0], name);
    names_.emplace(name, std::move(u));
  });
}

GlyphUnicode GlyphList::Unicode(std::string_view name) const {
  if (const auto it = names_.find(std::string(name)); it != names_.end()) return it->second;
  // "uni" and groups of four hex digits; "u" and four to six.
  if (name.size() >= 7 && name.substr(0, 3) == "uni" && (name.size() - 3) % 4 == 0) {
    GlyphUnicode out;
    // "uni00660069" has 11 characters: groups start at 3 and 7 and give U+0066 and U+0069. One bad
    // group makes the whole name unknown.
    for (std::size_t k = 3; k < name.size(); k += 4) {
      char32_t v = 0;
      if (!HexValue(name.substr(k, 4), v)) return {};
      out.push_back(v);
    }
    return out;
  }
  if (name.size() >= 5 && name.size() <= 7 && name[0] == 'u') {
    char32_t v = 0;
    // A plain word such as "umlaut" has a fitting length too; HexValue refuses it and the name
    // stays unknown.
    if (HexValue(name.substr(1), v)) return {v};
  }
  return {};
}

std::string GlyphList::Name(char32_t c) const {
  if (const auto it = firstNames_.find(c); it != firstNames_.end()) return it->second;
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = c > 0xFFFF ? "u" : "uni";
  // Six digits keep the name readable by Unicode: U+1F600 becomes "u01F600", seven characters
  // long.
  const int digits = c > 0xFFFF ? 6 : 4;
  for (int k = digits - 1; k >= 0; --k) out += kHex[(c >> (4 * k)) & 0xF];
  return out;
}

}  // namespace glymix
