#pragma once
// Whether TeX and the drivers will find every font that the virtual font
// selects: TeX needs its TFM file, and pdftex, dvipdfmx and dvips draw its
// characters from a line of the map files (a Type 1 or other outline
// font) or from bitmaps that mktexpk makes from its METAFONT source. A
// font that is itself virtual is drawn from its own fonts. A font that
// falls short gets a warning that says what the user can do; "Font ...
// not found" at the first document is what it would otherwise be.

#include <string>
#include <string_view>
#include <unordered_set>

#include "base/reporter.h"
#include "encoding/font_map_file.h"
#include "model/font_model.h"

namespace glymix {

// Where TeX and the drivers look for a font by its TFM name.
class BaseFontSearch {
 public:
  virtual ~BaseFontSearch() = default;
  virtual bool HasTfm(const std::string& name) = 0;
  virtual bool HasVf(const std::string& name) = 0;
  virtual bool HasMetafontSource(const std::string& name) = 0;
  // The map file that the drivers read ("" when it is not found) and
  // whether it has a line for the name.
  virtual std::string MapFile() = 0;
  virtual bool HasMapLine(const std::string& name) = 0;
};

// TeX's own file search (kpathsea): the TFM, VF and METAFONT formats,
// and pdftex.map as the map-file format finds it, read once.
class TexTreeFontSearch : public BaseFontSearch {
 public:
  bool HasTfm(const std::string& name) override;
  bool HasVf(const std::string& name) override;
  bool HasMetafontSource(const std::string& name) override;
  std::string MapFile() override;
  bool HasMapLine(const std::string& name) override;

 private:
  void ReadMap();
  bool mapRead_ = false;
  std::string mapFile_;
  std::string mapText_;
  // The TFM names the map has a line for, as views into mapText_.
  std::unordered_set<std::string_view> mapNames_;
};

// Checks each font of the model that the virtual font selects (a defined
// and used font slot), once for each name, and warns about each one that
// TeX or the drivers would not find, at the line of its MAPFONT.
void CheckBaseFontsFound(Reporter& report, const FontModel& model, BaseFontSearch& search);

}  // namespace glymix
