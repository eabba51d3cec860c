#pragma once
// Random but plausible MAP TABLEs over real TeX fonts: what a font designer
// could write when mixing two to four fonts. Mostly valid, sometimes in
// conflict with itself (two sources for one code, a kern to a discarded
// character, an unbalanced PUSH), never garbage bytes. One seed gives one
// table, the same on every platform, for the same list of fonts.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glymix_gen {

// What the generator knows of one real font: enough to name characters it
// has and to give plausible dimensions.
struct FontSummary {
  std::string name;          // the file name without extension, as FONTNAME gives it: "cmr10"
  std::string codingScheme;  // upper case, as the font's header gives it
  long double designSize = 10.0L;  // points
  std::array<bool, 256> present{};
  std::array<long double, 256> wd{}, ht{}, dp{}, ic{};  // points, at the design size
  // The right-hand characters of the font's kerns and ligatures, per left
  // character; a character with an entry has a LIGTABLE label.
  std::array<std::vector<std::uint8_t>, 256> partners{};
  // Characters whose program is also the tail of another character's: a
  // label the font's LIGTABLE reaches from an instruction before it.
  std::array<bool, 256> tailLabel{};
  std::optional<int> boundaryChar;

  bool HasProgram(int code) const { return !partners[static_cast<std::size_t>(code)].empty(); }
};

// The MAP TABLE is read as kTableName + ".TBF" and writes kVplName.
inline constexpr const char* kTableName = "T";
inline constexpr const char* kVplName = "OUT.VPL";

struct GeneratedTable {
  std::uint64_t seed = 0;
  std::string text;                // the MAP TABLE, lines ending in LF
  std::vector<std::string> fonts;  // the names of the fonts it needs, each once
};

// A table for `seed` over two to four of `fonts` (one font gives a table
// that uses it twice; none, a table with no font). The choice depends on the order
// of `fonts`, so replaying a seed needs the same list.
GeneratedTable GenerateTable(std::uint64_t seed, const std::vector<FontSummary>& fonts);

}  // namespace glymix_gen
