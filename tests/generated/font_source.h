#pragma once
// Where the fonts of a generated run come from: property lists, which
// tftopl writes from TeX Live's TFM files, or the TFM files themselves,
// which glymix reads directly; by default half the runs take each. Both
// know each font by its summary, read once from tftopl's listing.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "table_generator.h"

namespace glymix_gen {

// The CM and EC fonts a generated table may mix, as kpsewhich names them.
const std::vector<std::string>& CandidateFonts();

class FontSource {
 public:
  enum class Kind { PropertyList, Tfm, Mixed };

  // A source without fonts, for tables that name none.
  FontSource() = default;

  // Loads those of `names` that kpsewhich finds; `error` tells why none
  // could be loaded (or what one font's tftopl said).
  static std::unique_ptr<FontSource> Load(Kind kind, const std::vector<std::string>& names, std::string* error);
  // The kind named by GLYMIX_GENERATED_FONTS: "pl", "tfm" or (by default)
  // both, property lists for even seeds and TFM files for odd ones.
  static Kind KindFromEnvironment();
  // The files a run of the seed gets.
  Kind FilesFor(std::uint64_t seed) const {
    if (kind_ != Kind::Mixed) return kind_;
    return seed % 2 == 0 ? Kind::PropertyList : Kind::Tfm;
  }

  Kind kind() const { return kind_; }
  // The fonts found, in the order of `names`: the generator's choice
  // depends on it.
  const std::vector<FontSummary>& Fonts() const { return summaries_; }
  // Writes the data file of font `name` into `dir`, where glymix looks
  // for it; false (and `error`) when it cannot.
  bool Place(const std::string& name, const std::filesystem::path& dir, Kind files,
             std::string* error) const;

 private:
  Kind kind_ = Kind::PropertyList;
  std::vector<FontSummary> summaries_;
  std::vector<std::string> plTexts_;                // tftopl's listing of each font
  std::vector<std::filesystem::path> tfmFiles_;     // where kpsewhich found each font
};

}  // namespace glymix_gen
