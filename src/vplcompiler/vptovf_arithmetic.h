#pragma once
// The arithmetic of vptovf as TeX Live builds it: 32-bit integers whose
// sums wrap where vptovf's own can overflow, C's truncating division,
// Pascal's round as TeX's C runtime defines it, and the printing of reals
// in its messages. The compiler's results equal vptovf's only if these
// equal it bit for bit, so the reals here are C doubles, vptovf's own
// type, and not the extended reals of the rest of glymix.

#include <cstdint>
#include <string>

#include "fontformat/tfm_format.h"

namespace glymix::vpl {

// A 32-bit two's complement result of an integer sum or product.
constexpr int32_t Wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// The byte a value leaves in an output file: its low eight bits.
constexpr uint8_t LowByte(int64_t v) { return static_cast<uint8_t>(v & 0xFF); }

// Nearest integer, halves away from zero, clamped to +-(2^31-1).
int32_t RoundToInt(double r);

// A fix_word given in design units, as a fraction of the design size:
// round(x / designUnits * 2^20), designUnits a fix_word other than 1.0.
int32_t ScaleByDesignUnits(tfm::FixWord x, tfm::FixWord designUnits);

// printf's "%1.<digits>f" of r.
std::string FormatFixed(double r, int digits);

// An apostrophe and three octal digits: "'101".
std::string FormatOctal(uint8_t code);

}  // namespace glymix::vpl
