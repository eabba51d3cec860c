#pragma once
// The VF file of a checked VplFont whose TFM file has been written (the
// VF preamble repeats the TFM checksum and design size), byte for byte as
// vptovf writes it: the preamble with VTITLE, a fnt_def1 per MAPFONT in
// the order they were first given (at size scaled by the design units,
// design size as given, area and name), a packet per existing character
// (the short form when its length is at most 241 and its width fits 24
// bits, else long_char; the width is the character's own, before any
// rounding of the TFM widths), and post bytes to a multiple of four.

#include <cstdint>
#include <vector>

#include "vplcompiler/vpl_font.h"

namespace glymix::vpl {

std::vector<uint8_t> WriteVf(const VplFont& font);

}  // namespace glymix::vpl
