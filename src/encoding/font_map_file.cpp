#include "encoding/font_map_file.h"

#include <utility>

#include "base/text_lines.h"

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

// The first field of a line, the TFM name it is for; empty for a line
// that names no font: a blank one, or one that starts with a comment
// sign, a file ("<") or a quoted text.
std::string_view TfmNameOf(std::string_view line) {
  std::size_t k = 0;
  while (k < line.size() && IsBlank(line[k])) ++k;
  const std::size_t start = k;
  if (start == line.size()) return {};
  const char first = line[start];
  if (first == '%' || first == '#' || first == '*' || first == ';' || first == '<' ||
      first == '"')
    return {};
  while (k < line.size() && !IsBlank(line[k])) ++k;
  return line.substr(start, k - start);
}

}  // namespace

std::vector<FontMapLine> ParseFontMap(std::string_view text) {
  std::vector<FontMapLine> lines;
  ForEachLine(text, [&](std::string_view line) {
    const std::string_view name = TfmNameOf(line);
    if (name.empty()) return;
    const std::vector<std::string_view> fields = Fields(line);  // the name first
    FontMapLine entry;
    entry.tfmName = name;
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
  });
  return lines;
}

std::vector<std::string_view> FontMapNames(std::string_view text) {
  std::vector<std::string_view> names;
  ForEachLine(text, [&](std::string_view line) {
    if (const std::string_view name = TfmNameOf(line); !name.empty()) names.push_back(name);
  });
  return names;
}

const FontMapLine* FindFontMapLine(const std::vector<FontMapLine>& lines,
                                   std::string_view tfmName) {
  for (const FontMapLine& line : lines)
    if (line.tfmName == tfmName) return &line;
  return nullptr;
}

}  // namespace glymix
