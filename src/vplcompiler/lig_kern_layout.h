#pragma once
// Where the ligature/kern program goes in the TFM file, as vptovf places
// it. A char_info remainder holds only 8 bits, so when the labels reach
// beyond step 255 the labels from the last one down get words of their
// own at the start of the program (as few as possible, one per distinct
// label), each pointing with 16 bits to the label shifted by those words;
// their characters point to them. Otherwise, with a right boundary
// character, one word before the program names it. The last step gets
// the shifted address of the boundary program when there is one.

#include <vector>

#include "fontformat/pl_values.h"
#include "vplcompiler/vpl_font.h"

namespace glymix::vpl {

// The words that go before the program; the remainders of the lig-tagged
// characters in bc..ec and the boundary address are adjusted in `font`.
std::vector<pl::FourBytes> LayOutLigKern(VplFont& font, int bc, int ec);

}  // namespace glymix::vpl
