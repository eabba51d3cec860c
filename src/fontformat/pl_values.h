#pragma once
// The values of property lists as vptovf reads them: one-byte values
// ("C x", "D 65", "O 101", "H 41", "F MRR"), four-byte values (D, O or H),
// reals (R or D, decimal text to the nearest fix_word, at most seven
// fraction digits used, magnitude below 2048) and hexadecimal digits of
// SPECIALHEX. Errors are reported through the scanner and recovered as
// vptovf recovers: the value is 0 and the reading stands at the next
// parenthesis.

#include <array>
#include <cstdint>

#include "fontformat/pl_scanner.h"
#include "fontformat/tfm_format.h"

namespace glymix::pl {

using FourBytes = std::array<uint8_t, 4>;

uint8_t ReadByteValue(PlScanner& s);
FourBytes ReadFourBytes(PlScanner& s);
tfm::FixWord ReadFixValue(PlScanner& s);
// A hexadecimal digit or the right parenthesis (read as 0) after blanks.
int ReadHexDigit(PlScanner& s);

}  // namespace glymix::pl
