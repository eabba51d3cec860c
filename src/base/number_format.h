#pragma once
// How numbers and character codes are written, in messages and in every
// output file; these forms bind the output byte for byte.

#include <cstdint>
#include <string>
#include <string_view>


namespace glymix {

// How character codes are written (OUTPUT's forms).
enum class OutputCharForm : uint8_t { AllChar, Alpha, AlphaNum, AllCode };
enum class OutputNumberForm : uint8_t { Decimal, Octal, Hexadecimal };

std::string FormatInt(int32_t v);
std::string FormatByte(uint8_t v);
std::string FormatDec3(uint8_t v);
std::string FormatOct3(uint8_t v);
std::string FormatHex2(uint8_t v);
// The 32 bits of v read as unsigned, in radix 2, 8, 10 or 16.
std::string FormatUnsigned(uint32_t v, int radix);

// "D 065", "O 101" or "H 41".
std::string FormatCodeNumber(uint8_t c, OutputNumberForm form);
// "C A" for a code in the set of the form, else FormatCodeNumber.
std::string FormatCharCode(uint8_t c, OutputCharForm charForm, OutputNumberForm numberForm);

// The text of a code as FormatCharCode writes it, held in the value
// itself: for messages made by the thousand, where a string per code
// would cost more than the message.
struct CharCodeText {
  char chars[5];  // "D 065" at most
  uint8_t size;
  std::string_view view() const { return {chars, size}; }
};
CharCodeText CharCodeTextOf(uint8_t c, OutputCharForm charForm, OutputNumberForm numberForm);

// 23 characters: sign position, 15 significant digits, "E", signed
// four-digit exponent (" 1.00000000000000E+0000").
std::string FormatRealSci(long double x);
// At most 8 significant digits, fixed point where it fits ("0.75", "10.0").
std::string FormatReal(long double x);

// A decimal number with at most one "." ("1.5", ".5", "5."), read digit by
// digit in extended precision, as every R value of an input is read, so
// that a value printed by another tool reads back to the same real.
// Characters that are no digits are skipped and counted.
struct DecimalReading {
  long double value = 0.0L;
  int extraPoints = 0;     // every "." after the first
  bool nonDigit = false;   // some other character was skipped
  int extraPointsBeforeNonDigit = 0;  // the order in which both were met
};
DecimalReading ReadDecimal(std::string_view text);

// The face codes "MRR" .. "LIE" for 0..17.
extern const char* const kFaceCodes[18];

}  // namespace glymix
