// Real values that overflow the extended real or are no number at all:
// they are reported and taken as 0, so that no output file gets Inf or
// NaN.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "script/value_conversion.h"
#include "unit/script_fixture.h"

namespace glymix::testing {
namespace {

// Supplies three variables to compute with. MAX is itself finite and overflows only in an
// operation, while NAN and INF put a value that is not finite straight into the conversion.
class RealValueOverflow : public ScriptTest {
 protected:
  void SetUp() override {
    Var("MAX", VariableType::Real).realValue = std::numeric_limits<long double>::max();
    Var("NAN", VariableType::Real).realValue = std::numeric_limits<long double>::quiet_NaN();
    Var("INF", VariableType::Real).realValue = -std::numeric_limits<long double>::infinity();
  }
};

TEST_F(RealValueOverflow, AResultThatIsNotFiniteIsReportedAndZero) {
  struct Case {
    const char* text;
    long double value;
    Lines console;
  };
  // Builds the two console lines of one failure. The text quoted begins at the operation that
  // overflowed, so for "-A A* V MAX D 2" the leading "-A" is missing.
  const auto report = [](const std::string& text, const std::string& what) {
    return Lines{"*** Error: Conversion to real from \"" + text + "\" : ",
                 "           Result is not a finite number (" + what + ")"};
  };
  const Case cases[] = {
      {"A* V MAX V MAX", 0.0L, report("A* V MAX V MAX", "Inf")},
      {"A/ V MAX R 0.5", 0.0L, report("A/ V MAX R 0.5", "Inf")},
      {"-A A* V MAX D 2", 0.0L, report("A* V MAX D 2", "Inf")},
      {"V NAN", 0.0L, report("V NAN", "NaN")},
      {"V INF", 0.0L, report("V INF", "-Inf")},
      // Inside an expression the operand is reported where it fails and
      // the rest is computed with 0.
      {"A+ R 1.5 A* V MAX V MAX", 1.5L, report("A* V MAX V MAX", "Inf")},
      {"A- V MAX V MAX", 0.0L, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    NewConsole();
    // All cases share one context, so the flag is cleared each time; otherwise the last case,
    // which expects no error, would see that of the one before.
    ctx().state.errorFlag = false;
    std::string text = c.text;
    const long double v = ConvertToReal(ctx().script, text, true);
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(v, c.value);
    Lines console = NewConsole();
    EXPECT_EQ(console, c.console);
    EXPECT_EQ(ctx().state.errorFlag, !c.console.empty());
  }
}

TEST_F(RealValueOverflow, AVariableSquaredOverAndOverEndsAtZero) {
  // Each ASSIGN squares X and so doubles its exponent: 24, 48, 96 and on to 3072 after seven. The
  // eighth would reach 10^6144, past the 10^4932 or so of an 80-bit long double, and X becomes 0.
  // The ninth squares 0 without complaint, hence a single error.
  Push("MAIN.TBF",
       "(VARIABLE (REAL X R 1000000000000000000000000))\n"
       "(ASSIGN X A* V X V X) (ASSIGN X A* V X V X) (ASSIGN X A* V X V X)\n"
       "(ASSIGN X A* V X V X) (ASSIGN X A* V X V X) (ASSIGN X A* V X V X)\n"
       "(ASSIGN X A* V X V X) (ASSIGN X A* V X V X) (ASSIGN X A* V X V X)\n"
       "(MESSAGE @R V X)\n");
  OperatorBuffer op;
  // The body is empty because GetOperator carries out the declarations, assignments and the
  // message itself while it reads.
  while (GetOperator(ctx().script, op) != OperatorResult::EndOfInput) {
  }
  const ScriptVariable* x = ctx().script.variables.Find("X");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->realValue, 0.0L);
  const Lines console = Console();
  EXPECT_EQ(std::count(console.begin(), console.end(), "           Result is not a finite number (Inf)"),
            1);
  EXPECT_EQ(std::count(console.begin(), console.end(), "*** Message : 0.0"), 1);
}

}  // namespace
}  // namespace glymix::testing
