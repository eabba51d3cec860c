/*
 * Checks the conversions that turn a script's value notation into a byte, an integer, a real or a
 * string. A value is a type word with its operand, or a prefix operator followed by the values it
 * works on, so conversions nest and strings can supply digits or variable names. The converters
 * take what they use off the front of the text they are given, which is why each table row is
 * copied into a string first. Every row gets a context of its own, so that messages and the error
 * flag do not carry over, and the console is reduced to its detail lines for comparison. The last
 * tests work with script variables and an open script file instead.
 */
#include "script/value_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "unit/script_fixture.h"

namespace glymix::testing {
namespace {

// The conversion problems the console shows: each is a line "*** Error:
// Conversion to <target> from ..." and a detail line of eleven blanks.
Lines Details(const Lines& console, const std::string& target) {
  Lines details;
  for (std::size_t k = 0; k < console.size(); ++k) {
    if (k % 2 == 0) {
      // rfind with position 0 tests for a prefix: it looks at the start of the line only, so 0
      // means that the line begins with the text.
      EXPECT_EQ(console[k].rfind("*** Error: Conversion to " + target + " from \"", 0), 0u)
          << console[k];
    } else {
      EXPECT_EQ(console[k].substr(0, 11), std::string(11, ' '));
      details.push_back(console[k].substr(11));
    }
  }
  // An odd count would mean that a message lost one of its two lines.
  EXPECT_EQ(console.size() % 2, 0u);
  return details;
}

// One table row: the notation, the value expected even when something is wrong with it, and the
// details reported in order. No details means no error.
template <class T>
struct Case {
  const char* text;
  T value;
  Lines details;
};

TEST(ConvertToByte, Notations) {
  // A digit that would take the value past 255 is dropped and the scan goes on: D 2560 keeps 25,
  // drops the 6 and takes the 0, giving 250. A character that is no digit counts as 0, so D 1x is
  // 10. A minus sign is taken off first and applied at the end: D -256 becomes 25, then -25, and
  // is refused. An unknown type word takes the next word with it, so AA D 1 leaves just the 1.
  const Case<int> cases[] = {
      {"C A", 65, {}},
      {"C a", 97, {}},
      {"O 101", 65, {}},
      {"D 65", 65, {}},
      {"H 41", 65, {}},
      {"h 41", 65, {}},
      {"B 1000001", 65, {}},
      {"F MRR", 0, {}},
      {"F lie", 17, {}},
      {"f bic", 9, {}},
      {"F XYZ", 0, {"No face code (XYZ)"}},
      {"D", 0, {}},
      {"H", 0, {}},
      {"C", 0, {"No char ()"}},
      {"C ab", 0, {"No char (ab)"}},
      {"C -", 0, {"No char ()"}},
      {"D 255", 255, {}},
      {"H FF", 255, {}},
      {"H ff", 255, {}},
      {"D -0", 0, {}},
      {"  D   7  ", 7, {}},
      {"D 256", 25, {"Too big byte number (D 256)"}},
      {"D 2560", 250, {"Too big byte number (D 2560)"}},
      {"d 300", 30, {"Too big byte number (D 300)"}},
      {"h 1FF", 31, {"too big byte number (H 1FF)"}},
      {"O 400", 32, {"Too big byte number (O 400)"}},
      {"B 111111111", 255, {"Too big byte number (B 111111111)"}},
      {"D 1x", 10, {"Not decimal digit (1x)"}},
      {"D 1x999", 109, {"Not decimal digit (1x999)"}},  // one detail per word
      {"D 999x", 99, {"Too big byte number (D 999x)"}},
      {"O 18", 8, {"Not octal digit (18)"}},
      {"B 102", 4, {"Not binary digit (102)"}},
      {"H 4G", 64, {"Not hex digit (4G)"}},
      {"D -5", 0, {"Result is too big or less than zero (-5)"}},
      {"D -256", 0, {"Too big byte number (D 256)", "Result is too big or less than zero (-25)"}},
      {"D -1x", 0, {"Not decimal digit (1x)", "Result is too big or less than zero (-10)"}},
      {"R 1.5", 0, {"unknown type R"}},
      {"X 5", 0, {"unknown type X"}},
      {"", 0, {"empty string"}},
      {"VA N", 0, {"unknown type VA"}},
      {"AA D 1", 0, {"unknown type AA", "The rest of the string is not empty (1)"}},
      {"V~ N", 0, {"Unknown variable name (N)"}},
      {"D@ @+ 6 5", 65, {}},
      {"D@ @+ - 5", 0, {"Result is too big or less than zero (-5)"}},
  };
  for (const auto& c : cases) {
    TestContext t;
    std::string text = c.text;
    // The last argument asks for a complaint when text is left after the value.
    EXPECT_EQ(ConvertToByte(t.ctx.script, text, true), c.value) << c.text;
    EXPECT_EQ(Details(t.ConsoleLines(), "byte"), c.details) << c.text;
    // The error flag must be set exactly when something was reported.
    EXPECT_EQ(t.ctx.state.errorFlag, !c.details.empty()) << c.text;
  }
}

TEST(ConvertToByte, OperatorsComputeInSixteenBits) {
  // Results are kept as signed 16-bit numbers and checked against 0 to 255 afterwards. 255 * 255 =
  // 65025 therefore shows up as 65025 - 65536 = -511, and 255 shifted left by 8 as -256. A shift
  // by 16 pushes every bit out and gives a valid 0, while a shift by 33 acts as one by 1.
  const Case<int> cases[] = {
      {"A+ D 60 D 5", 65, {}},
      {"a+ D 60 D 5", 65, {}},
      {"+A D 7", 7, {}},
      {"-A D 0", 0, {}},
      {"-A D 5", 0, {"Result is too big or less than zero (-5)"}},
      {"~A D 5", 0, {}},
      {"~A X 5", 0, {"unknown type X"}},  // the operand is still converted
      {"A- D 1 D 2", 0, {"Result is too big or less than zero (-1)"}},
      {"A+ D 200 D 100", 0, {"Result is too big or less than zero (300)"}},
      {"A* D 255 D 255", 0, {"Result is too big or less than zero (-511)"}},
      {"A* D 15 D 17", 255, {}},
      {"A/ D 7 D 2", 3, {}},
      {"A/ D 7 D 0", 0, {"Division by zero (div)"}},
      {"A% D 7 D 3", 1, {}},
      {"A% D 7 D 0", 0, {"Division by zero (mod)"}},
      {"A! D 1 D 2", 3, {}},
      {"A& D 3 D 6", 2, {}},
      {"A^ D 3 D 6", 5, {}},
      {"A< D 1 D 7", 128, {}},
      {"A< D 1 D 8", 0, {"Result is too big or less than zero (256)"}},
      {"A< D 255 D 8", 0, {"Result is too big or less than zero (-256)"}},
      {"A< D 1 D 16", 0, {}},
      {"A< D 1 D 33", 2, {}},  // by y mod 32
      {"A> D 255 D 4", 15, {}},
      {"A> D 255 D 16", 0, {}},
      {"A\" D 1 D 2", 0, {"unknown type A\"", "The rest of the string is not empty (1 D 2)"}},
      {"A~ D 1 D 2", 0, {"unknown type A~", "The rest of the string is not empty (1 D 2)"}},
      {"A* A+ D 1 D 2 D 3", 9, {}},
  };
  for (const auto& c : cases) {
    TestContext t;
    std::string text = c.text;
    EXPECT_EQ(ConvertToByte(t.ctx.script, text, true), c.value) << c.text;
    EXPECT_EQ(Details(t.ConsoleLines(), "byte"), c.details) << c.text;
  }
}

TEST(ConvertToInteger, NotationsAndTheFortyEightBitAccumulation) {
  // Numbers up to 2^32 - 1 are taken as bit patterns without complaint, so D 4294967295 is -1.
  // From 2^32 to 2^34 - 1 the number is reported but its low 32 bits are used: 4294967297 gives 1.
  // From 2^34 on the result is 0 with a second message that shows the number in 16-bit parts:
  // 99999999999 is hex 174876E7FF, that is 23, 18550 and 59391. Its leading x counts as a digit 0.
  const Case<int32_t> cases[] = {
      {"D -5", -5, {}},
      {"C A", 65, {}},
      {"F LIE", 17, {}},
      {"O 37777777777", -1, {}},
      {"H FFFFFFFF", -1, {}},
      {"D 4294967295", -1, {}},
      {"D 2147483648", std::numeric_limits<int32_t>::min(), {}},
      {"D -2147483648", std::numeric_limits<int32_t>::min(), {}},
      {"D 4294967296", 0, {"Too big byte number (D 4294967296)"}},
      {"d 4294967297", 1, {"Too big byte number (D 4294967297)"}},
      {"h 100000005", 5, {"Too big byte number (H 100000005)"}},
      {"D 17179869183", -1, {"Too big byte number (D 17179869183)"}},  // 2^34 - 1
      {"D 17179869184", 0,
       {"Too big byte number (D 17179869184)", "Integer overfull (4~0~0~0~)"}},
      {"H FFFFFFFFF", 0, {"Too big byte number (H FFFFFFFFF)", "Integer overfull (15~65535~0~65535~)"}},
      // 2^48 wraps to 0: "too big" once on the way, then no overflow.
      {"H 1000000000000", 0, {"Too big byte number (H 1000000000000)"}},
      {"H 1000000000007", 7, {"Too big byte number (H 1000000000007)"}},
      {"D 1x", 10, {"Not decimal digit (1x)"}},
      {"D x99999999999", 0, {"Not decimal digit (x99999999999)", "Integer overfull (23~18550~0~59391~)"}},
      {"R 1", 0, {"unknown type R"}},
      {"V~ N", 0, {"Unknown variable name (N)"}},
      {"X", 0, {"unknown type X"}},
  };
  for (const auto& c : cases) {
    TestContext t;
    std::string text = c.text;
    // The messages call this target "(long)integer", so Details has to be given that spelling.
    EXPECT_EQ(ConvertToInteger(t.ctx.script, text, true), c.value) << c.text;
    EXPECT_EQ(Details(t.ConsoleLines(), "(long)integer"), c.details) << c.text;
  }
}

TEST(ConvertToInteger, OperatorsWrapAtThirtyTwoBits) {
  const int32_t kMin = std::numeric_limits<int32_t>::min();
  // Overflow is silent: hex 10001 squared is hex 100020001, of which the low 32 bits, 20001,
  // remain. Division cuts toward zero and the remainder has the sign of the left operand, so -7
  // gives -3 and -1 with 2, and 7 % -2 is 1. For A" and A~ both operands are consumed before the
  // operator is rejected, so no complaint about leftover text follows, unlike in the byte
  // conversion.
  const Case<int32_t> cases[] = {
      {"A* A+ D 1 D 2 D 3", 9, {}},
      {"A- D 10 A/ D 9 D 2", 6, {}},
      {"A/ D -7 D 2", -3, {}},
      {"A% D -7 D 2", -1, {}},
      {"A% D 7 D -2", 1, {}},
      {"A% D 7 D 0", 0, {"Division by zero (mod)"}},
      {"A/ D 7 D 0", 0, {"Division by zero (div)"}},
      {"A+ D 2147483647 D 1", kMin, {}},
      {"A- D 0 H 80000000", kMin, {}},
      {"A* H 10000 H 10000", 0, {}},
      {"A* H 10001 H 10001", 0x20001, {}},
      {"-A H 80000000", kMin, {}},
      {"A/ H 80000000 D -1", kMin, {}},  // wraps instead of trapping
      {"A% H 80000000 D -1", 0, {}},
      {"A! D 5 D 2", 7, {}},
      {"A& D 6 D 3", 2, {}},
      {"A^ D 6 D 3", 5, {}},
      {"A< D 1 D 31", kMin, {}},
      {"A< D 1 D 33", 2, {}},
      {"A> D -1 D 28", 15, {}},  // zeros shifted in
      {"A> D -1 D -1", 1, {}},   // y mod 32 is 31
      {"~A D 5", 0, {}},
      {"A\" D 1 D 2", 0, {"??? unknown state 7"}},
      {"A~ D 1 D 2", 0, {"??? unknown state 7"}},
      {"A? D 1 D 2", 0, {"unknown type A?", "The rest of the string is not empty (1 D 2)"}},
      {"-A A+ D 300 D 5", -305, {}},
  };
  for (const auto& c : cases) {
    TestContext t;
    std::string text = c.text;
    EXPECT_EQ(ConvertToInteger(t.ctx.script, text, true), c.value) << c.text;
    EXPECT_EQ(Details(t.ConsoleLines(), "(long)integer"), c.details) << c.text;
  }
}

TEST(ConvertToReal, NotationsAndOperators) {
  // In the R notation a character that is no digit is skipped, so 1x5y is 15, whereas B 12 still
  // counts the 2 as a 0 and gives binary 10. Each point after the first is reported and ignored. D
  // takes 99999999999 whole here, as the 32-bit limit does not apply. The bit operators consume
  // both operands and give 0, and the message quotes the operator in the case it was written.
  const Case<long double> cases[] = {
      {"R 1.5", 1.5L, {}},
      {"r .5", 0.5L, {}},
      {"R 5.", 5.0L, {}},
      {"R -2.25", -2.25L, {}},
      {"R", 0.0L, {}},
      {"R 1.2.3", 1.23L, {"More than one \".\" (1.2.3)"}},
      {"R 1.2.3.4", 1.234L, {"More than one \".\" (1.2.3.4)", "More than one \".\" (1.2.3.4)"}},
      {"R 1x5y", 15.0L, {"Not decimal digit (1x5y)"}},
      {"D 10", 10.0L, {}},
      {"H FF", 255.0L, {}},
      {"D 99999999999", 99999999999.0L, {}},
      {"B 12", 2.0L, {"Not binary digit (12)"}},
      {"C A", 65.0L, {}},
      {"A/ R 1 R 4", 0.25L, {}},
      {"A% R 7.5 R 2", 1.5L, {}},
      {"A% R -7.5 R 2", -1.5L, {}},
      {"A* R 1.5 D 4", 6.0L, {}},
      {"A- R 1 R 3", -2.0L, {}},
      {"-A R 2.5", -2.5L, {}},
      {"+A R 2.5", 2.5L, {}},
      {"A/ R 1 R 0", 0.0L, {"Division by zero (div)"}},
      {"A% R 1 R 0", 0.0L, {"Division by zero (mod)"}},
      {"A! R 1 R 2", 0.0L, {"Illegal Operation (A!)"}},
      {"A& R 1 R 2", 0.0L, {"Illegal Operation (A&)"}},
      {"A^ R 1 R 2", 0.0L, {"Illegal Operation (A^)"}},
      {"A< R 1 R 2", 0.0L, {"Illegal Operation (A<)"}},
      {"a> R 1 R 2", 0.0L, {"Illegal Operation (a>)"}},
      {"A\" R 1 R 2", 0.0L, {"??? unknown state B"}},
      {"A~ R 1", 0.0L, {"unknown type A~", "The rest of the string is not empty (1)"}},
      {"~A R 1", 0.0L, {"unknown type ~A", "The rest of the string is not empty (1)"}},
      {"V~ N", 0.0L, {"unknown type V~"}},
  };
  for (const auto& c : cases) {
    TestContext t;
    std::string text = c.text;
    // A small tolerance is allowed because results computed in steps may differ from the literal
    // in the last bits.
    EXPECT_NEAR(static_cast<double>(ConvertToReal(t.ctx.script, text, true)), static_cast<double>(c.value),
                1e-12)
        << c.text;
    EXPECT_EQ(Details(t.ConsoleLines(), "real"), c.details) << c.text;
  }
}

TEST(ConvertToReal, FractionDigitsAreExactToTheLastPlace) {
  TestContext t;
  // Compared exactly, unlike in the table above: adding up digits times 0.1, 0.01 and so on can
  // gather rounding errors and miss the value of the literal.
  EXPECT_EQ(RealValue(t.ctx.script, "R 0.1"), 0.1L);
  EXPECT_EQ(RealValue(t.ctx.script, "R 2047.99"), 2047.99L);
  EXPECT_EQ(RealValue(t.ctx.script, "R 0.0000001"), 0.0000001L);
}

TEST(ConvertToString, Forms) {
  // @F gives the part of a name before its first digit and @P the number after it, so "10pt" has
  // an empty @F. The number forms print an integer as unsigned, which turns -1 into 4294967295. @+
  // joins two values with nothing between them, so "Computer Modern" needs a blank from "@@ D 1"
  // and a second @+ to join three parts. An unknown form is reported and the word after it becomes
  // the result.
  const Case<std::string> cases[] = {
      {"hello", "hello", {}},
      {"", "", {}},
      {"@.", "", {}},
      {"@@ D 3", "   ", {}},
      {"@U abc", "ABC", {}},
      {"@L AbC", "abc", {}},
      {"@F cmr10", "cmr", {}},
      {"@P cmr10", "10", {}},
      {"@F 10pt", "", {}},
      {"@D D 255", "255", {}},
      {"@d D 255", "255", {}},
      {"@H D 255", "FF", {}},
      {"@D D -1", "4294967295", {}},
      {"@B D 5", "101", {}},
      {"@O D 2147483648", "20000000000", {}},
      {"@R R 2.5", "2.5", {}},
      {"@R A/ R 1 R 3", "0.33333333", {}},
      {"@R D 10", "10.0", {}},
      {"@ D 65", "A", {}},
      {"@+ cm r10", "cmr10", {}},
      {"@+ Computer @+ @@ D 1 Modern", "Computer Modern", {}},
      {"@U @+ cm r10", "CMR10", {}},
      {"@xyz next", "next", {"unknown type @xyz"}},
      {"@Q next", "next", {"unknown type @Q"}},
      {"@V X", "", {"Unknown variable name (X)"}},
      {"word more", "word", {"The rest of the string is not empty (more)"}},
  };
  for (const auto& c : cases) {
    TestContext t;
    std::string text = c.text;
    EXPECT_EQ(ConvertToString(t.ctx.script, text, true), c.value) << c.text;
    EXPECT_EQ(Details(t.ConsoleLines(), "string"), c.details) << c.text;
  }
}

TEST(ConvertToString, ResultIsCutAt255) {
  TestContext t;
  EXPECT_EQ(StringValue(t.ctx.script, "@@ D 255").size(), 255u);
  // Joining is cut as well: 200 + 200 blanks would make 400.
  EXPECT_EQ(StringValue(t.ctx.script, "@+ @@ D 200 @@ D 200").size(), 255u);
}

TEST(Conversion, TakesOneValueAndLeavesTheRest) {
  TestContext t;
  std::string text = "D 65 D 66";
  // With false, leftover text is no error. That is how several values are read one after another
  // from the same string.
  EXPECT_EQ(ConvertToByte(t.ctx.script, text, false), 65);
  EXPECT_EQ(text, "D 66");
  EXPECT_TRUE(t.ConsoleLines().empty());
  EXPECT_EQ(ConvertToByte(t.ctx.script, text, false), 66);
  EXPECT_EQ(text, "");

  text = "D 65 D 66";
  EXPECT_EQ(ConvertToByte(t.ctx.script, text, true), 65);
  EXPECT_EQ(text, "D 66");  // written back all the same
  EXPECT_EQ(t.ConsoleLines(), (Lines{"*** Error: Conversion to byte from \"D 65 D 66\" : ",
                                     "           The rest of the string is not empty (D 66)"}));

  // The value of "@" is itself a conversion, so D and 65 both belong to it and only "rest" is
  // left.
  std::string words = "@ D 65 rest";
  EXPECT_EQ(ConvertToString(t.ctx.script, words, false), "A");
  EXPECT_EQ(words, "rest");
}

TEST(Conversion, FirstLineQuotesTheTextTheReportingCallReceived) {
  TestContext t;
  // X takes the 2 as its operand and counts as 0, so the sum is 1 + 0 * 3 = 1. The message quotes
  // "X 2 D 3", the text as the innermost call got it, and not the whole expression.
  EXPECT_EQ(IntegerValue(t.ctx.script, "A+ D 1 A* X 2 D 3"), 1);
  EXPECT_EQ(t.ConsoleLines(),
            (Lines{"*** Error: Conversion to (long)integer from \"X 2 D 3\" : ",
                   "           unknown type X"}));

  TestContext u;
  // The string conversion hands the number over to the integer conversion, so the message names
  // that target; the bad digit counts as 0 and 1 + 0 is printed.
  EXPECT_EQ(StringValue(u.ctx.script, "@D A+ D 1 D x"), "1");
  EXPECT_EQ(u.ConsoleLines(),
            (Lines{"*** Error: Conversion to (long)integer from \"D x\" : ",
                   "           Not decimal digit (x)"}));

  TestContext v;
  // The string conversion reports its error and returns nothing; the empty digits then make a
  // silent 0, so there is one message and not two.
  EXPECT_EQ(ByteValue(v.ctx.script, "D@ @Q"), 0);
  EXPECT_EQ(v.ConsoleLines(), (Lines{"*** Error: Conversion to string from \"@Q\" : ",
                                     "           unknown type @Q"}));

  TestContext w;
  // The second point of 1.1.1 is ignored, which makes the sum 1 + 1.11 = 2.11.
  EXPECT_NEAR(static_cast<double>(RealValue(w.ctx.script, "A+ R 1 R 1.1.1")), 2.11, 1e-12);
  EXPECT_EQ(w.ConsoleLines(), (Lines{"*** Error: Conversion to real from \"R 1.1.1\" : ",
                                     "           More than one \".\" (1.1.1)"}));
}

class VariableConversionTest : public ScriptTest {};

TEST_F(VariableConversionTest, VariablesByTypeAndSign) {
  Var("B", VariableType::Byte).byteValue = 200;
  Var("N", VariableType::Integer).intValue = 5;
  Var("X", VariableType::Real).realValue = 2.5L;
  Var("S", VariableType::String).stringValue = "cmr10";
  Var("NUMBER", VariableType::String).stringValue = "123";
  Var("FONT3", VariableType::Integer).intValue = 33;
  // Declared, but without a type: the lookups below must treat it as if the name did not exist.
  Var("Z", VariableType::None);

  EXPECT_EQ(ByteValue(ctx().script, "V B"), 200);
  EXPECT_EQ(IntegerValue(ctx().script, "V N"), 5);
  EXPECT_EQ(IntegerValue(ctx().script, "V- N"), -5);
  EXPECT_EQ(IntegerValue(ctx().script, "v+ N"), 5);
  // V~ gives 0 for a variable that is not zero, in the same way as ~A does for a plain 5.
  EXPECT_EQ(IntegerValue(ctx().script, "V~ N"), 0);
  EXPECT_EQ(IntegerValue(ctx().script, "V B"), 200);
  EXPECT_EQ(RealValue(ctx().script, "V X"), 2.5L);
  EXPECT_EQ(RealValue(ctx().script, "V- N"), -5.0L);
  EXPECT_EQ(RealValue(ctx().script, "V B"), 200.0L);
  // The name is put together while converting: "FONT" and the printed 3 make FONT3, whose value is
  // 33.
  EXPECT_EQ(IntegerValue(ctx().script, "V@ @+ FONT @D D 3"), 33);
  EXPECT_EQ(IntegerValue(ctx().script, "D@ @V NUMBER"), 123);
  EXPECT_EQ(StringValue(ctx().script, "@V S"), "cmr10");
  // A byte variable becomes the one character with its code, here 200 or hex C8, and not its
  // decimal digits.
  EXPECT_EQ(StringValue(ctx().script, "@V B"), std::string(1, static_cast<char>(200)));
  EXPECT_EQ(StringValue(ctx().script, "@+ @V S @V B"), "cmr10\xc8");
  // Everything up to here must pass without a message, so the details gathered below come from the
  // failing calls alone.
  EXPECT_EQ(NewConsole(), Lines{});

  // The type is what counts: N holds 5, which would fit in a byte, but an integer variable is
  // still refused.
  EXPECT_EQ(ByteValue(ctx().script, "V N"), 0);
  EXPECT_EQ(IntegerValue(ctx().script, "V S"), 0);
  EXPECT_EQ(IntegerValue(ctx().script, "V X"), 0);
  EXPECT_EQ(RealValue(ctx().script, "V S"), 0.0L);
  EXPECT_EQ(IntegerValue(ctx().script, "V n"), 0);  // names are case-sensitive
  EXPECT_EQ(IntegerValue(ctx().script, "V Z"), 0);  // type 0 is not seen
  EXPECT_EQ(StringValue(ctx().script, "@V N"), "");
  EXPECT_EQ(StringValue(ctx().script, "@V Z"), "");
  // The type is right this time, but the sign makes it -200, which the range check turns into 0.
  EXPECT_EQ(ByteValue(ctx().script, "V- B"), 0);
  Lines details;
  const Lines console = NewConsole();
  // Starts at 1 and goes by twos because each message has its detail in the second line, behind
  // eleven blanks. The nine failing calls give one detail each.
  for (std::size_t k = 1; k < console.size(); k += 2) details.push_back(console[k].substr(11));
  EXPECT_EQ(details, (Lines{"Illegal variable type (N)", "Illegal variable type (S)",
                            "Illegal variable type (X)", "Illegal variable type (S)",
                            "Unknown variable name (n)", "Unknown variable name (Z)",
                            "Illegal variable type (N)", "Unknown variable name (Z)",
                            "Result is too big or less than zero (-200)"}));
}

TEST_F(VariableConversionTest, ErrorsInAScriptAddThePositionReportToTheLog) {
  EnableLog();
  ctx().state.inScript = true;
  Push("MAIN.TBF", "(X D 300)");
  OperatorBuffer op;
  // The file stays open after this read, so the position report can still name it and quote its
  // line.
  reader().ReadOperatorHeader(op);
  NewConsole();
  // The third digit would take the value past 255 and is dropped, leaving 30.
  EXPECT_EQ(ByteValue(ctx().script, GetParameterText(op)), 30);
  EXPECT_EQ(NewConsole(), (Lines{"*** Error: Conversion to byte from \"D 300\" : ",
                                 "           Too big byte number (D 300)"}));
  const Lines log = LogLines();
  // The last five lines are the two of the error, as on the console, followed by the three of the
  // position report, which go to the log alone.
  EXPECT_EQ(Lines(log.end() - 5, log.end()),
            (Lines{"*** Error: Conversion to byte from \"D 300\" : ",
                   "           Too big byte number (D 300)",
                   "    Error/Warning/Message before or in the record : ",
                   "    File : MAIN.TBF  Line : 1", "    \"(X D 300)\""}));
}

}  // namespace
}  // namespace glymix::testing
