#pragma once
// The MAP list of a CHARACTER assembled into the DVI commands of its VF
// packet as vptovf assembles them: the first MAPFONT selected implicitly;
// fnt_num or fnt1 for SELECTFONT; set_char or set1; set_rule; moves
// through w, x (y, z) when a value repeats at the same PUSH level (the
// first value goes to w1, the second to x1, others to right); the
// shortest signed form of each move; PUSH/POP with missing POPs supplied;
// xxx1 for a SPECIAL or SPECIALHEX of at most 255 bytes, xxx4 beyond.

#include <cstdint>

#include "fontformat/pl_scanner.h"
#include "vplcompiler/vpl_font.h"

namespace glymix::vpl {

// Reads the MAP list of character c; the scanner stands after "(MAP".
void ReadMapPacket(pl::PlScanner& s, VplFont& font, uint8_t c);

// The index of the local font numbered `number`, or font.fontCount when
// there is none (the number is left in the search slot).
int FindLocalFont(VplFont& font, const pl::FourBytes& number);

}  // namespace glymix::vpl
