#pragma once
// Random plausible virtual property lists over the whole of what vptovf
// reads, from a seed: header values, DESIGNUNITS other than 1, a given or
// missing CHECKSUM, FONTDIMEN, several MAPFONTs with FONTAT, characters
// with more distinct dimensions than a TFM file holds, NEXTLARGER chains
// and cycles, VARCHAR, MAP lists (fonts, characters, rules, moves,
// PUSH/POP, SPECIAL, SPECIALHEX), and ligature/kern programs with shared
// labels, boundary characters, SKIPs up to 127, long programs whose labels
// lie beyond step 255, and ligature loops. Some cases carry faults
// (unknown names, junk, values out of range, tags given twice, ...) so
// that vptovf's error reports are compared too.

#include <cstdint>
#include <string>

namespace glymix_vptovf {

std::string GenerateVpl(uint32_t seed);

// A generated VPL damaged at a few places (bytes deleted, inserted or
// replaced, out-of-range numbers put in, the end cut off), for vptovf's
// error recovery.
std::string DamagedVpl(uint32_t seed);

}  // namespace glymix_vptovf
