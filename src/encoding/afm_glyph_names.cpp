/*
 * Builds a table from character code to glyph name out of the metrics section of an AFM text.
 * Lines between the section markers are cut at semicolons into key and value items, and a line's
 * code and name are stored only after its last item, so their order does not matter. Names are
 * copied, so the result does not depend on the text.
 */
#include "encoding/afm_glyph_names.h"

#include <charconv>

#include "base/text_lines.h"

namespace glymix {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Key and value of one "KEY value" item of a metrics line.
void SplitItem(std::string_view item, std::string_view& key, std::string_view& value) {
  item = Trim(item);
  const std::size_t blank = item.find_first_of(" \t");
  key = item.substr(0, blank);
  value = blank == std::string_view::npos ? std::string_view() : Trim(item.substr(blank));
}

bool ParseCode(std::string_view value, int base, int& code) {
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), code, base);
  // Trailing characters fail the parse: "14x" returns false but has already set code to 14, hence
  // the callers' reset to -1.
  return ec == std::errc() && end == value.data() + value.size();
}

}  // namespace

AfmGlyphNames ParseAfmGlyphNames(std::string_view text) {
  AfmGlyphNames out;
  bool inMetrics = false;
  ForEachLine(text, [&](std::string_view whole) {
    const std::string_view line = Trim(whole);
    if (line.rfind("StartCharMetrics", 0) == 0) {
      inMetrics = true;
      return;
    }
    if (line.rfind("EndCharMetrics", 0) == 0) {
      inMetrics = false;
      return;
    }
    if (!inMetrics) return;
    int code = -1;
    std::string_view name;
    std::size_t start = 0;
    // Without a final semicolon, semi becomes line.size() and start passes it, which ends the
    // loop.
    while (start <= line.size()) {
      std::size_t semi = line.find(';', start);
      if (semi == std::string_view::npos) semi = line.size();
      std::string_view key, value;
      SplitItem(line.substr(start, semi - start), key, value);
      if (key == "C" && !ParseCode(value, 10, code)) code = -1;
      // "<0E>" gives 14.
      if (key == "CH" && value.size() > 2 && value.front() == '<' && value.back() == '>' &&
          !ParseCode(value.substr(1, value.size() - 2), 16, code))
        code = -1;
      if (key == "N") name = value;
      start = semi + 1;
    }
    if (code < 0 || code > 255 || name.empty()) return;
    std::string& slot = out.glyphs[static_cast<std::size_t>(code)];
    // A repeated code counts once, and its later name wins.
    if (slot.empty()) ++out.named;
    slot = std::string(name);
  });
  return out;
}

}  // namespace glymix
