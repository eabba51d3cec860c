#pragma once
// The lines of a text held whole in memory (a map file, a glyph list, an
// AFM file read at once), as views into it: the readers of such files
// each take the lines the same way, LF or CR LF ends alike.

#include <string_view>

namespace glymix {

// visit(line) for every line of `text`, without its LF and a CR before
// it; a last line without an LF counts, an LF at the very end starts none.
template <class Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line(text.data() + at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    visit(line);
    at = end + 1;
  }
}

}  // namespace glymix
