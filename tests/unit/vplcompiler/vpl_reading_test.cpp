// How vptovf reads R values and texts: its real scanner, the ranges of
// values in design units, and the fitting of texts to what it takes.

#include <gtest/gtest.h>

#include <string>

#include "vplcompiler/vpl_real.h"
#include "vplcompiler/vpl_text.h"

namespace glymix {
namespace {

using vpl::RangeFault;

TEST(VplReal, ReadsDecimalsAsVptovfsScanner) {
  struct Case {
    const char* text;
    bool readable;
    // 64 bits wide because 2048 << 20 is 2^31, one more than an int32_t can hold.
    int64_t fix;
  };
  // A fix_word is the value times 2^20: 0.0000005 gives 0.52 and rounds to 1, while 0.00000001
  // gives 0.01 and becomes 0. -1.25 is -5/4, hence -(5 << 18).
  const Case cases[] = {
      {"0.0", true, 0},
      {"0.5", true, 1 << 19},
      {"-1.25", true, -(5 << 18)},
      {"16.0", true, int64_t{16} << 20},
      // Seven fraction digits count; the fix_word rounds to nearest.
      {"0.0000005", true, 1},
      {"0.00000001", true, 0},
      {"2047.999999", true, (int64_t{2048} << 20) - 1},
      // Its fraction rounds to 1.0: 2048.
      {"2047.9999999", false, 0},
      {"2048.0", false, 0},
      {"-2048.0", false, 0},
      {"12345.0", false, 0},
      // What FormatReal writes for tiny and huge values: junk to vptovf.
      {"1.0E-12", false, 0},
      {"1.0E+19", false, 0},
      {"NaN", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const vpl::RealReading r = vpl::ReadFix(c.text);
    EXPECT_EQ(r.readable, c.readable);
    // In the unreadable rows the 0 is a filler, so r.fix is left unchecked there.
    if (c.readable) {
      EXPECT_EQ(r.fix, c.fix);
    }
  }
}

// Values so small that they would be written with an exponent become 0. 3000 passes although no R
// value can reach it, as the range is left to CheckReal.
TEST(VplReal, WritableValuesAreThoseWithoutAnExponent) {
  EXPECT_EQ(vpl::Writable(1e-12L), 0.0L);
  EXPECT_EQ(vpl::Writable(-5.5e-17L), 0.0L);
  EXPECT_EQ(vpl::Writable(1e-9L), 1e-9L);
  EXPECT_EQ(vpl::Writable(3000.0L), 3000.0L);
}

// Both checks want the size of value / designUnits below 16: 1599.99 / 100 is 15.9999 and passes,
// 1600 / 100 does not. CheckAtSize also refuses zero and negative values, which are valid
// dimensions.
TEST(VplReal, RangesInDesignUnits) {
  struct Case {
    long double value;
    long double designUnits;
    RangeFault dimension;
    RangeFault atSize;
  };
  const Case cases[] = {
      {15.999999L, 1.0L, RangeFault::None, RangeFault::None},
      {16.0L, 1.0L, RangeFault::Relative, RangeFault::Relative},
      {-16.0L, 1.0L, RangeFault::Relative, RangeFault::Relative},
      {1599.99L, 100.0L, RangeFault::None, RangeFault::None},
      {1600.0L, 100.0L, RangeFault::Relative, RangeFault::Relative},
      // 3 design sizes, but no R value of 2048 or more can be read.
      {3000.0L, 1000.0L, RangeFault::RealConstant, RangeFault::RealConstant},
      {0.0L, 1.0L, RangeFault::None, RangeFault::NotPositive},
      {-1.0L, 1.0L, RangeFault::None, RangeFault::NotPositive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<double>(c.value) << " / "
                                      << static_cast<double>(c.designUnits));
    EXPECT_EQ(vpl::CheckDimension(c.value, c.designUnits), c.dimension);
    EXPECT_EQ(vpl::CheckAtSize(c.value, c.designUnits), c.atSize);
  }
  EXPECT_EQ(vpl::CheckReal(2047.99L), RangeFault::None);
  // Written with eight digits as 2048.0.
  EXPECT_EQ(vpl::CheckReal(2047.999999L), RangeFault::RealConstant);
  EXPECT_EQ(vpl::CheckDesignUnits(1000.0L), RangeFault::None);
  EXPECT_EQ(vpl::CheckDesignUnits(4096.0L), RangeFault::RealConstant);
  // Positive as written, but times 2^20 it is about 0.1, which rounds to a fix_word of 0.
  EXPECT_EQ(vpl::CheckDesignUnits(0.0000001L), RangeFault::NotPositive);
}

// Losses are reported by flags, except for leading blanks, which go silently. They are also taken
// off when a dropped parenthesis uncovers them: ") a" gives "a". Parentheses are balanced on the
// text after the cut, so "abc(de)f" at 5 is first "abc(d" and then "abcd".
TEST(VplText, PropertyTextsKeepPrintableBytesAndBalancedLists) {
  struct Case {
    std::string in;
    std::size_t limit;
    std::string out;
    bool bytes, parens, cut;
  };
  const Case cases[] = {
      {"a (b (c) d) e", 255, "a (b (c) d) e", false, false, false},
      {"a ) b", 255, "a  b", false, true, false},
      {"(a", 255, "a", false, true, false},
      {std::string("a\0\1b", 4), 255, "ab", true, false, false},
      {"x\x7F\xC8y\tz\r\n", 255, "xyz", true, false, false},
      {"   lead", 255, "lead", false, false, false},
      // The cut leaves "(d" open: its "(" goes.
      {"abc(de)f", 5, "abcd", false, true, true},
      {") a", 255, "a", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    const vpl::FittedText f = vpl::FitPropertyText(c.in, c.limit);
    EXPECT_EQ(f.text, c.out);
    EXPECT_EQ(f.droppedBytes, c.bytes);
    EXPECT_EQ(f.droppedParens, c.parens);
    EXPECT_EQ(f.cut, c.cut);
    EXPECT_FALSE(f.upperCased);
  }
}

// Unlike property texts, these lose balanced parentheses too. The upper flag tells that a letter
// was changed, so "A(B)C" leaves it false. The limit kMaxFamily cuts the 23 letters to 19.
TEST(VplText, HeaderStringsAreCapitalsWithoutParentheses) {
  struct Case {
    std::string in;
    std::string out;
    bool bytes, parens, cut, upper;
  };
  const Case cases[] = {
      {"TeX text", "TEX TEXT", false, false, false, true},
      {"A(B)C", "ABC", false, true, false, false},
      {"ABCDEFGHIJKLMNOPQRSTUVW", "ABCDEFGHIJKLMNOPQRS", false, false, true, false},
      {"\xE9T\xE9", "T", true, false, false, false},
      {"  MIX", "MIX", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    const vpl::FittedText f = vpl::FitHeaderString(c.in, vpl::kMaxFamily);
    EXPECT_EQ(f.text, c.out);
    EXPECT_EQ(f.droppedBytes, c.bytes);
    EXPECT_EQ(f.droppedParens, c.parens);
    EXPECT_EQ(f.cut, c.cut);
    EXPECT_EQ(f.upperCased, c.upper);
  }
}

TEST(VplText, SpecialsThatAreTextAndTheirHexDigits) {
  EXPECT_TRUE(vpl::IsSpecialText("ps: (x) y"));
  EXPECT_TRUE(vpl::IsSpecialText(""));
  // The counts match, but the list closes before it opens, which would end the surrounding
  // property early.
  EXPECT_FALSE(vpl::IsSpecialText("a)b("));
  EXPECT_FALSE(vpl::IsSpecialText("a\xC8"));
  EXPECT_FALSE(vpl::IsSpecialText(std::string("\0", 1)));
  // The explicit length 4 keeps the zero byte, which has to appear as 00; without it the string
  // would end at C8.
  EXPECT_EQ(vpl::HexDigits(std::string("a\xC8\0)", 4)), "61C80029");
}

}  // namespace
}  // namespace glymix
