#pragma once
// The reduction of a font's widths, heights, depths and italic
// corrections to what a TFM file holds, as vptovf makes it (see
// DimensionLists), with vptovf's message for each kind it had to round
// ("I had to round some heights by X units.") and a report of what
// changed.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fontformat/tfm_format.h"
#include "fontformat/vptovf_console.h"
#include "vplcompiler/vpl_font.h"

namespace glymix::vpl {

enum class DimensionKind : int { Width = 0, Height = 1, Depth = 2, Italic = 3 };

// A character whose dimension the TFM file holds with another value.
// Values are fix_words in the VPL's own units (DESIGNUNITS not applied).
struct RoundedDimension {
  uint8_t code = 0;
  tfm::FixWord given = 0;
  tfm::FixWord written = 0;
};

struct DimensionPacking {
  int distinct = 0;  // distinct values given (zero counts for widths only)
  int capacity = 0;  // what the TFM file holds besides its zero entry
  int kept = 0;      // the values written besides the zero entry
  // The interval length vptovf chose (0: nothing rounded); the largest
  // change of a value is at most half of it.
  tfm::FixWord interval = 0;
  // The X of vptovf's "I had to round some ...s by X units.", empty when
  // it prints no such line (which it also omits when its interval search
  // went wrong and gave a length that is not positive).
  std::string printedAmount;
  std::vector<RoundedDimension> changed;  // in code order
};

using PackingReport = std::array<DimensionPacking, 4>;

// Packs the four lists of `font` in place.
PackingReport PackDimensions(VplFont& font, pl::VptovfConsole& console);

}  // namespace glymix::vpl
