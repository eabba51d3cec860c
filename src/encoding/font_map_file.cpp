#include "encoding/font_map_file.h"

#include <algorithm>
#include <utility>

namespace glymix {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The fields of one line: words, a "<" (or "<<", "<[") joined to the word
// after it, and a quoted text kept whole.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t k = 0;
  while (k < line.size()) {
    while (k < line.size() && IsBlank(line[k])) ++k;
    if (k >= line.size()) break;
    const std::size_t start = k;
    if (line[k] == '"') {
      const std::size_t close = line.find('"', k + 1);
      k = close == std::string_view::npos ? line.size() : close + 1;
      fields.push_back(line.substr(start, k - start));
      continue;
    }
    if (line[k] == '<') {
      ++k;
      if (k < line.size() && (line[k] == '<' || line[k] == '[')) ++k;
      while (k < line.size() && IsBlank(line[k])) ++k;  // "< cmr10.pfb"
    }
    while (k < line.size() && !IsBlank(line[k])) ++k;
    fields.push_back(line.substr(start, k - start));
  }
  return fields;
}

}  // namespace

std::vector<FontMapLine> ParseFontMap(std::string_view text) {
  std::vector<FontMapLine> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.empty()) continue;
    const char first = fields[0][0];
    if (first == '%' || first == '#' || first == '*' || first == ';' || first == '<' ||
        first == '"')
      continue;
    FontMapLine entry;
    entry.tfmName = fields[0];
    for (std::size_t k = 1; k < fields.size(); ++k) {
      std::string_view f = fields[k];
      if (f[0] == '"') continue;
      if (f[0] == '<') {
        f.remove_prefix(f.size() > 1 && (f[1] == '<' || f[1] == '[') ? 2 : 1);
        while (!f.empty() && IsBlank(f[0])) f.remove_prefix(1);
        if (EndsWith(f, ".enc"))
          entry.encodingFile = f;
        else
          entry.fontFile = f;
      } else if (entry.psName.empty() && entry.fontFile.empty() && entry.encodingFile.empty()) {
        entry.psName = f;
      }
    }
    lines.push_back(std::move(entry));
  }
  return lines;
}

std::vector<std::string_view> FontMapNames(std::string_view text) {
  std::vector<std::string_view> names;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::size_t k = at;
    while (k < end && IsBlank(text[k])) ++k;
    const std::size_t start = k;
    at = end + 1;
    if (start == end) continue;
    // The first field; a line that starts with a comment sign, a file or
    // a quoted text names no font, as in ParseFontMap.
    const char first = text[start];
    if (first == '%' || first == '#' || first == '*' || first == ';' || first == '<' ||
        first == '"')
      continue;
    while (k < end && !IsBlank(text[k])) ++k;
    names.push_back(text.substr(start, k - start));
  }
  return names;
}

const FontMapLine* FindFontMapLine(const std::vector<FontMapLine>& lines,
                                   std::string_view tfmName) {
  for (const FontMapLine& line : lines)
    if (line.tfmName == tfmName) return &line;
  return nullptr;
}

}  // namespace glymix
