#pragma once
// The TFM file of a checked and packed VplFont, byte for byte as vptovf
// writes it: the twelve lengths, the header (the checksum computed as
// vptovf computes it when the VPL gives none, the design size, the
// seven-bit-safe flag), char_info words, the dimension tables scaled by the
// design units, the ligature/kern program with the words placed before it,
// kerns, extensible recipes and parameters (the slant unscaled). A
// dimension of 16 design sizes or more is reported and written as 0.

#include <cstdint>
#include <vector>

#include "fontformat/vptovf_console.h"
#include "vplcompiler/vpl_font.h"

namespace glymix::vpl {

// The code range of the font: bc 1 and ec 0 when no character exists.
struct CodeRange {
  int bc = 1;
  int ec = 0;
};
CodeRange FontCodeRange(const VplFont& font);

// Writes the TFM file; completes the header bytes (checksum, design size)
// in `font`, which the VF file repeats.
std::vector<uint8_t> WriteTfm(VplFont& font, pl::VptovfConsole& console);

}  // namespace glymix::vpl
