#pragma once
// Font map files (pdftex.map, psfonts.map): one line for each TFM name
// that a driver can draw, giving the PostScript font name, the encoding
// file that re-encodes it and the font file to embed. Lines of comments
// ("%", "#", "*", ";") and blank lines are skipped; a quoted field (the
// PostScript instructions in "...") is passed over.

#include <string>
#include <string_view>
#include <vector>

namespace glymix {

struct FontMapLine {
  std::string tfmName;
  std::string psName;        // empty when the line gives none
  std::string encodingFile;  // "<ec.enc" gives "ec.enc"; empty for none
  std::string fontFile;      // "<cmr10.pfb" gives "cmr10.pfb"; empty for none
};

// The lines of a map file's text, in order.
std::vector<FontMapLine> ParseFontMap(std::string_view text);

// The TFM names of the lines, in order, as views into `text`: what
// ParseFontMap's lines name, without the rest of each line (a check that a
// font has a line reads a map of thousands of lines for a few names).
std::vector<std::string_view> FontMapNames(std::string_view text);

// The first line for the TFM name (as the drivers take it, the first line
// wins); null for a name without a line.
const FontMapLine* FindFontMapLine(const std::vector<FontMapLine>& lines, std::string_view tfmName);

}  // namespace glymix
