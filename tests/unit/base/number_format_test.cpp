/*
 * Holds the texts of numbers and character codes to literal strings, and the code texts also to a
 * rule worked out in the test itself. Tables of value and expected text drive the two real
 * formats. Character codes get hand-picked cases first, then a sweep that crosses the codes with
 * the character and number forms. The tests share no state, so their order does not matter.
 */
#include "base/number_format.h"

#include <gtest/gtest.h>

namespace glymix {
namespace {

struct RealCase {
  long double x;
  const char* text;
};

TEST(FormatReal, TableOfForms) {
  const RealCase cases[] = {
      {0.0L, "0.0"},
      {10.0L, "10.0"},
      {0.75L, "0.75"},
      {-2.5L, "-2.5"},
      {1.0L / 3.0L, "0.33333333"},
      {1234.5678L, "1234.5678"},
      {12345678.9L, "12345679.0"},
      {99999999.5L, "100000000.0"},
      {123456789012.0L, "123456790000.0"},
      {0.000000001L, "0.000000001"},
      {1.5E-11L, "1.5E-11"},
      {1E-12L, "1.E-12"},
      {2.5E19L, "2.5E+19"},
      {1E20L, "1.E+20"},
      {12345678.5L, "12345679.0"},  // a 5 in the ninth digit rounds up
      {-12345678.5L, "-12345679.0"},
      {1E17L, "100000000000000000.0"},
      {1.5E18L, "1500000000000000000.0"},
      {1E16L, "10000000000000000.0"},
      {0.1L, "0.1"},
      {0.15L, "0.15"},
      {2047.99L, "2047.99"},
      {1E-10L, "0.0000000001"},
  };
  for (const RealCase& c : cases) EXPECT_EQ(FormatReal(c.x), c.text) << static_cast<double>(c.x);
}

// The width is a sign or blank, one digit, the point, 14 decimals, E, the exponent's sign and four
// digits: 1+1+1+14+1+1+4 = 23. Seventeen nines need more than 15 digits, so they round up to 1
// with exponent 17.
TEST(FormatRealSci, TwentyThreeCharacters) {
  const RealCase cases[] = {
      {1.0L, " 1.00000000000000E+0000"},
      {0.0L, " 0.00000000000000E+0000"},
      {-2047.99L, "-2.04799000000000E+0003"},
      {15.0L, " 1.50000000000000E+0001"},
      {0.001L, " 1.00000000000000E-0003"},
      {-0.5L, "-5.00000000000000E-0001"},
      {99999999999999999.0L, " 1.00000000000000E+0017"},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(FormatRealSci(c.x), c.text);
    EXPECT_EQ(FormatRealSci(c.x).size(), 23u);
  }
}

TEST(FormatCharCode, FollowsOutputForms) {
  using CF = OutputCharForm;
  using NF = OutputNumberForm;
  EXPECT_EQ(FormatCharCode(65, CF::AlphaNum, NF::Octal), "C A");
  EXPECT_EQ(FormatCharCode(32, CF::AlphaNum, NF::Octal), "O 040");
  EXPECT_EQ(FormatCharCode(0, CF::AlphaNum, NF::Octal), "O 000");
  EXPECT_EQ(FormatCharCode(255, CF::AlphaNum, NF::Octal), "O 377");
  EXPECT_EQ(FormatCharCode(48, CF::AlphaNum, NF::Octal), "C 0");
  // The same code 48 is "C 0" under AlphaNum, since Alpha admits letters alone.
  EXPECT_EQ(FormatCharCode(48, CF::Alpha, NF::Decimal), "D 048");
  EXPECT_EQ(FormatCharCode(65, CF::AllCode, NF::Hexadecimal), "H 41");
  EXPECT_EQ(FormatCharCode('*', CF::AllChar, NF::Octal), "C *");
  // Never a blank or a parenthesis as a character, whatever the form.
  for (CF form : {CF::AllChar, CF::Alpha, CF::AlphaNum, CF::AllCode}) {
    EXPECT_EQ(FormatCharCode(' ', form, NF::Octal), "O 040");
    EXPECT_EQ(FormatCharCode('(', form, NF::Octal), "O 050");
    EXPECT_EQ(FormatCharCode(')', form, NF::Octal), "O 051");
  }
}

// The code texts made in place are those made from the three-digit
// forms, for every code in every pair of forms.
TEST(FormatCharCode, TheTextHeldInPlaceIsTheTextOfTheForms) {
  using CF = OutputCharForm;
  using NF = OutputNumberForm;
  for (CF charForm : {CF::AllChar, CF::Alpha, CF::AlphaNum, CF::AllCode}) {
    for (NF numberForm : {NF::Decimal, NF::Octal, NF::Hexadecimal}) {
      // An int counter can reach 256 and end the loop; a uint8_t would wrap from 255 to 0.
      for (int code = 0; code < 256; ++code) {
        const uint8_t c = static_cast<uint8_t>(code);
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        // AllChar leaves out 40 and 41, the parentheses, between its two ranges: 39 and 42 are
        // shown as characters, 40 as a number.
        const bool asChar = charForm == CF::AllChar  ? (c >= 33 && c <= 39) || (c >= 42 && c <= 126)
                            : charForm == CF::Alpha    ? letter
                            : charForm == CF::AlphaNum ? letter || digit
                                                       : false;
        const std::string number = numberForm == NF::Decimal ? "D " + FormatDec3(c)
                                   : numberForm == NF::Octal ? "O " + FormatOct3(c)
                                                             : "H " + FormatHex2(c);
        // The std::string comes first so that + appends the character; a bare literal plus a char
        // would be pointer arithmetic.
        const std::string expected = asChar ? std::string("C ") + static_cast<char>(c) : number;
        SCOPED_TRACE(code);
        EXPECT_EQ(FormatCodeNumber(c, numberForm), number);
        EXPECT_EQ(FormatCharCode(c, charForm, numberForm), expected);
        EXPECT_EQ(CharCodeTextOf(c, charForm, numberForm).view(), expected);
      }
    }
  }
}

TEST(FormatNumbers, FixedWidthsAndRadixes) {
  EXPECT_EQ(FormatCodeNumber(65, OutputNumberForm::Decimal), "D 065");
  EXPECT_EQ(FormatCodeNumber(65, OutputNumberForm::Octal), "O 101");
  EXPECT_EQ(FormatCodeNumber(65, OutputNumberForm::Hexadecimal), "H 41");
  EXPECT_EQ(FormatInt(-5), "-5");
  EXPECT_EQ(FormatInt(0), "0");
  EXPECT_EQ(FormatByte(255), "255");
  EXPECT_EQ(FormatDec3(7), "007");
  EXPECT_EQ(FormatOct3(18), "022");
  EXPECT_EQ(FormatHex2(10), "0A");
  // 2147483648 is 2^31, or 2 times 8^10, hence a 2 and ten zeros; it does not fit a signed 32-bit
  // integer.
  EXPECT_EQ(FormatUnsigned(2147483648u, 8), "20000000000");
  EXPECT_EQ(FormatUnsigned(0xFFFFFFFFu, 16), "FFFFFFFF");
  EXPECT_EQ(FormatUnsigned(0, 2), "0");
  EXPECT_EQ(FormatUnsigned(5, 2), "101");
  EXPECT_EQ(FormatUnsigned(static_cast<uint32_t>(-1), 10), "4294967295");
}

}  // namespace
}  // namespace glymix
