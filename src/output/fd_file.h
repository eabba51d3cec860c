#pragma once
// The LaTeX font definition file (.fd) of a virtual font. LaTeX reads
// <encoding><family>.fd (in lower case) when a document first selects the
// family in that encoding; the file's \DeclareFontShape lines name the TFM
// file of each series and shape. One file serves a whole family: each MAP
// TABLE of the family puts its own shape's line into it and keeps those of
// the others, in an order of their own, so the file is the same whatever
// order the tables run in. A file of that name that glymix did not write
// is never replaced.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_text.h"
#include "model/run_settings.h"

namespace glymix {

// One shape of a family, as the .fd file declares it.
struct FdShape {
  std::string encoding;
  std::string family;
  std::string series;
  std::string shape;
  std::string fontName;  // the TFM file's name, without extension
};

// The shape that `fd` asks for, the defaults filled in: the encoding that
// the virtual font's ENCODING file stands for (empty when it has none),
// else OT1; the virtual font's own name as family; series m, shape n.
FdShape FdShapeOf(const FdRequest& fd, const std::string& vplName,
                  std::string_view encodingFile = {});

// The file beside the VPL: its directory, encoding and family in lower
// case, ".fd" ("out/romital.vpl" with T1 and glyr gives "out/t1glyr.fd").
std::string FdFileName(const FdShape& shape, const std::string& vplName);

// Whether the font's name can stand in a \DeclareFontShape line: letters,
// digits and "-", "_", ".", "+"; nothing that TeX would read as markup.
bool IsFdFontName(const std::string& name);

// Whether the lines are those of an .fd file that glymix wrote.
bool IsGlymixFdFile(const std::vector<std::string>& lines);

// The lines of the .fd file there now, none when there is no such file;
// nothing when it is not one that glymix wrote (or too long to be one).
std::optional<std::vector<std::string>> ReadFdFile(const std::string& name);

// A file of the .fd file's name (without directory) that TeX's search
// finds and glymix did not write, LaTeX's own ot1cmr.fd for one: glymix's
// file would take its place wherever TeX finds it first. "" for none.
std::string OtherFdFileTexFinds(const std::string& fileName);

// The lines of the file with this shape's line in it: `existing` holds
// the lines of glymix's files of the family there are (none, or the lines
// of one or more), whose other shapes are kept, the first line of each
// shape; the shape lines are sorted by series and shape.
std::vector<std::string> FdFileLines(const FdShape& shape, const std::vector<std::string>& existing,
                                     const DateTime& date);

// What a LaTeX document says to set its text in this shape:
// "\usepackage[T1]{fontenc}\fontfamily{glyr}\selectfont".
std::string FdSelectionLine(const FdShape& shape);

}  // namespace glymix
