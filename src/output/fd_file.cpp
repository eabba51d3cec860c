/*
 * Names, reads and merges the .fd file of a font family. FdShapeOf settles the shape first; the
 * file name, the declaration line and the LaTeX selection line are all derived from it. ReadFdFile
 * tells three cases apart: lines of a glymix file, an empty list where there is no file, and no
 * value where a file must be left alone. A caller has to check for the last case before it passes
 * the lines to FdFileLines, which merges the old shapes with the new one and writes the rest of
 * the file afresh.
 */
#include "output/fd_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <tuple>
#include <utility>

#include "base/limits.h"
#include "base/text_format.h"
#include "base/version.h"
#include "model/vocabulary.h"
#include "platform/host_path.h"
#include "platform/tex_file_search.h"
#include "platform/text_file.h"

namespace glymix {
namespace {

// The first line of every .fd file glymix writes; it tells a file glymix
// may replace from one a person or another program wrote.
constexpr std::string_view kFdMark = "%% Written by glymix";
// Ends with the brace that opens the first group: ShapeLine continues straight after it, and
// ShapeKey steps back one character to find it.
constexpr std::string_view kShapeCommand = "\\DeclareFontShape{";

// The file's name without directory: encoding and family in lower case.
std::string FdBaseName(const FdShape& shape) {
  return LowerCase(shape.encoding + shape.family) + ".fd";
}

std::string OrDefault(const std::string& value, const char* fallback) {
  return value.empty() ? std::string(fallback) : value;
}

// The first four braced groups of a \DeclareFontShape line: encoding,
// family, series, shape. Nothing for a line that has not got them.
std::optional<std::array<std::string, 4>> ShapeKey(const std::string& line) {
  if (line.compare(0, kShapeCommand.size(), kShapeCommand) != 0) return std::nullopt;
  std::array<std::string, 4> key;
  // Starting on the brace lets one loop read all four groups. They must follow each other without
  // blanks, and the first "}" ends a group. A line beginning \DeclareFontShape{T1}{glyr}{m}{n}
  // gives T1, glyr, m, n; what follows is not looked at.
  std::size_t at = kShapeCommand.size() - 1;  // at the first "{"
  for (std::string& part : key) {
    if (at >= line.size() || line[at] != '{') return std::nullopt;
    const std::size_t close = line.find('}', at);
    if (close == std::string::npos) return std::nullopt;
    part = line.substr(at + 1, close - at - 1);
    at = close + 1;
  }
  return key;
}

std::string ShapeLine(const FdShape& s) {
  return std::string(kShapeCommand) + s.encoding + "}{" + s.family + "}{" + s.series + "}{" +
         s.shape + "}{<-> " + s.fontName + "}{}";
}

std::string TwoDigits(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

}  // namespace

FdShape FdShapeOf(const FdRequest& fd, const std::string& vplName, std::string_view encodingFile) {
  FdShape s;
  s.fontName = SplitFileName(vplName).name;
  const char* known = encodingFile.empty() ? nullptr : FdEncodingOfEncodingFile(encodingFile);
  // The request's own encoding wins, then the one known for the encoding file, then the default.
  // `known` is null both without an encoding file and for one that stands for no known encoding.
  s.encoding = OrDefault(fd.encoding, known ? known : kFdDefaultEncoding);
  s.family = OrDefault(fd.family, s.fontName.c_str());
  s.series = OrDefault(fd.series, kFdDefaultSeries);
  s.shape = OrDefault(fd.shape, kFdDefaultShape);
  return s;
}

std::string FdFileName(const FdShape& shape, const std::string& vplName) {
  return SplitFileName(vplName).directory + FdBaseName(shape);
}

bool IsFdFontName(const std::string& name) {
  if (name.empty()) return false;
  // The cast is needed because isalnum is undefined for negative values, which a plain char can
  // hold for bytes above 127.
  for (const char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.' &&
        c != '+')
      return false;
  return true;
}

bool IsGlymixFdFile(const std::vector<std::string>& lines) {
  // Only the start of the line is compared, so the version that follows the mark may differ.
  return !lines.empty() && lines.front().compare(0, kFdMark.size(), kFdMark) == 0;
}

std::optional<std::vector<std::string>> ReadFdFile(const std::string& name) {
  std::vector<std::string> lines;
  TextInputFile file;
  if (!file.Open(name)) {
    // A file there that cannot be read is not known to be glymix's.
    std::error_code ec;
    // symlink_status does not follow a link, so a dangling link counts as a file that is there. A
    // failed query does too, since its type is not not_found.
    if (std::filesystem::symlink_status(HostPath(name), ec).type() !=
        std::filesystem::file_type::not_found)
      return std::nullopt;
    return lines;
  }
  std::string line;
  // The limit passed is one above the longest line allowed, so that a line that is too long shows
  // by its size instead of passing for one that just fits.
  while (file.ReadLine(line, kMaxFdLineLength + 1)) {
    if (line.size() > kMaxFdLineLength || lines.size() == kMaxFdFileLines) return std::nullopt;
    lines.push_back(line);
    // The first line decides, so a foreign file is given up at once. A file with no lines never
    // gets here and reads like one that does not exist.
    if (!IsGlymixFdFile(lines)) return std::nullopt;
  }
  return lines;
}

std::string OtherFdFileTexFinds(const std::string& fileName) {
  // A path is returned when ReadFdFile refuses it, so a file that cannot be opened or exceeds the
  // limits counts as foreign too.
  for (const std::string& path : FindAllTexFiles(fileName, TexFileFormat::TexInput))
    if (!ReadFdFile(path)) return path;
  return {};
}

std::vector<std::string> FdFileLines(const FdShape& shape, const std::vector<std::string>& existing,
                                     const DateTime& date) {
  const std::array<std::string, 4> own{shape.encoding, shape.family, shape.series, shape.shape};
  // The shape lines by series and shape; this table's own replaces its
  // old line, the others stay as they were written.
  std::vector<std::pair<std::array<std::string, 4>, std::string>> shapes;
  // Entered before the existing lines, so an old line with the same key is dropped below. With own
  // m/n and existing m/n and m/it of the same family and encoding, the result is the new m/n and
  // the old m/it.
  shapes.push_back({own, ShapeLine(shape)});
  for (const std::string& line : existing) {
    const std::optional<std::array<std::string, 4>> key = ShapeKey(line);
    // Comments, \ProvidesFile, \DeclareFontFamily and \endinput have no key; they are dropped here
    // and written anew below.
    if (!key) continue;
    const bool known = std::any_of(shapes.begin(), shapes.end(),
                                   [&](const auto& entry) { return entry.first == *key; });
    if (!known) shapes.push_back({*key, line});
  }
  // Indexes 2 and 3 are series and shape, 0 and 1 encoding and family. No two entries share a key,
  // so the order is fully determined and does not depend on which table ran first.
  std::sort(shapes.begin(), shapes.end(), [](const auto& a, const auto& b) {
    return std::tie(a.first[2], a.first[3], a.first[0], a.first[1]) <
           std::tie(b.first[2], b.first[3], b.first[0], b.first[1]);
  });

  const std::string fileName = FdBaseName(shape);
  // LaTeX expects the date as year/month/day with two digits for the last two, so month 3 is
  // written 03.
  const std::string dateText =
      std::to_string(date.year) + "/" + TwoDigits(date.month) + "/" + TwoDigits(date.day);
  std::vector<std::string> lines = {
      std::string(kFdMark) + " " GLYMIX_VERSION ": the fonts of the family " + shape.family +
          " in the encoding " + shape.encoding + ".",
      "%% Each MAP TABLE of the family, run with (FD ...) in its OUTPUT, puts the line of its",
      "%% own shape here; glymix keeps the others.",
      "\\ProvidesFile{" + fileName + "}[" + dateText + " " + shape.encoding + "/" + shape.family +
          " virtual fonts by glymix]",
      "\\DeclareFontFamily{" + shape.encoding + "}{" + shape.family + "}{}",
  };
  for (const auto& entry : shapes) lines.push_back(entry.second);
  lines.push_back("\\endinput");
  return lines;
}

std::string FdSelectionLine(const FdShape& shape) {
  std::string line =
      "\\usepackage[" + shape.encoding + "]{fontenc}\\fontfamily{" + shape.family + "}";
  // Series and shape are named when they differ from the defaults: m with it adds \fontshape{it}
  // but no \fontseries.
  if (shape.series != kFdDefaultSeries) line += "\\fontseries{" + shape.series + "}";
  if (shape.shape != kFdDefaultShape) line += "\\fontshape{" + shape.shape + "}";
  return line + "\\selectfont";
}

}  // namespace glymix
