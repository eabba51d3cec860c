// The list of errors and warnings for standard error: the GNU form, runs
// of codes joined into one line, the cap on its length, the summary; and
// the position each message of the reporter is given.

#include "base/diagnostic_list.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/number_format.h"
#include "base/reporter.h"
#include "unit/script_fixture.h"
#include "unit/test_context.h"

namespace glymix {
namespace {

using Lines = std::vector<std::string>;

Diagnostic Occupied(const SourcePosition& at, int code, const std::string& tail = ": full") {
  Diagnostic d;
  d.at = at;
  d.text = "code " + std::to_string(code) + tail;
  d.perCode = {code, "D " + std::to_string(code), tail};
  return d;
}

TEST(DiagnosticList, RunsOfCodesAtOnePositionAreOneLine) {
  const std::string file = "T.TBF";
  const SourcePosition two{&file, 2}, three{&file, 3};
  DiagnosticList list;
  for (int c = 97; c <= 99; ++c) list.Add(Occupied(two, c));
  list.Add(Occupied(two, 101));               // a gap: a line of its own
  list.Add(Occupied(three, 102));             // another position
  list.Add(Occupied(three, 103, ": other"));  // another text
  Diagnostic error = Occupied(three, 104, ": other");
  error.error = true;  // another kind
  list.Add(error);
  Diagnostic plain;
  plain.error = true;
  plain.text = "cannot create LOG file X.LOG";
  list.Add(plain);
  EXPECT_EQ(list.Lines("T.LOG"),
            (Lines{"T.TBF:2: warning: codes D 97 to D 99: full", "T.TBF:2: warning: code 101: full",
                   "T.TBF:3: warning: code 102: full", "T.TBF:3: warning: code 103: other",
                   "T.TBF:3: error: code 104: other", "glymix: error: cannot create LOG file X.LOG",
                   "2 errors, 6 warnings; see T.LOG"}));
  EXPECT_EQ(list.SummaryLine(""), "2 errors, 6 warnings");
}

TEST(DiagnosticList, AFloodIsCutAndCounted) {
  DiagnosticList list;
  Diagnostic d;
  d.error = true;
  d.text = "again";
  for (std::size_t k = 0; k < kMaxListedDiagnostics + 5; ++k) list.Add(d);
  const Lines lines = list.Lines("T.LOG");
  ASSERT_EQ(lines.size(), kMaxListedDiagnostics + 2);
  EXPECT_EQ(lines[kMaxListedDiagnostics],
            "glymix: note: 5 more messages not listed here; see T.LOG");
  EXPECT_EQ(lines.back(), "1005 errors, 0 warnings; see T.LOG");
  EXPECT_TRUE(DiagnosticList().Lines("T.LOG").empty());
}

// A message may leave its code's text to the list, to be made in the
// forms it names: the lines on standard error are those of the messages
// that give the text, for runs that cross letters, digits and signs, a
// gap, and a lone code.
TEST(DiagnosticList, ACodeTextMadeInItsFormsIsTheOneTheMessageWouldGive) {
  using CF = OutputCharForm;
  using NF = OutputNumberForm;
  const std::string tail = " of font D 1: occupied already";
  for (CF charForm : {CF::AllChar, CF::Alpha, CF::AlphaNum, CF::AllCode}) {
    for (NF numberForm : {NF::Decimal, NF::Octal, NF::Hexadecimal}) {
      testing::TestContext given, made;
      for (int code : {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 57, 58, 64, 65, 66, 90, 91, 97,
                       122, 123, 124, 200, 254, 255}) {
        const uint8_t c = static_cast<uint8_t>(code);
        const std::string text = "character " + std::to_string(code) + " is occupied already.";
        given.ctx.report.Report(
            Message::Warning(text).PerCode(c, FormatCharCode(c, charForm, numberForm), tail));
        made.ctx.report.Report(Message::Warning(text).PerCode(c, charForm, numberForm, tail));
      }
      EXPECT_EQ(made.ctx.report.diagnostics().Lines(""), given.ctx.report.diagnostics().Lines(""));
    }
  }
  testing::TestContext t;
  for (uint8_t c : {uint8_t{64}, uint8_t{65}, uint8_t{66}, uint8_t{0}})
    t.ctx.report.Report(Message::Warning("occupied").PerCode(c, CF::Alpha, NF::Hexadecimal, tail));
  EXPECT_EQ(t.ctx.report.diagnostics().Lines(""),
            (Lines{"glymix: warning: codes H 40 to C B of font D 1: occupied already",
                   "glymix: warning: occupied", "0 errors, 4 warnings"}));
}

// A line made in one string is the position's text, the kind and the
// text, for lines of every size and sign and for no position at all.
TEST(DiagnosticList, ALineIsThePositionTheKindAndTheText) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const std::string names[] = {"", "T.TBF", "a/long/directory/name/of/a/map/table.tbf"};
  for (int k = 0; k < 2000; ++k) {
    const std::string& name = names[random() % 3];
    const int32_t line = static_cast<int32_t>(random()) >> (random() % 32);
    const SourcePosition at{random() % 5 == 0 ? nullptr : &name, line};
    const bool error = random() % 2 == 0;
    const std::string text(random() % 40, 'x');
    const std::string kind = error ? "error: " : "warning: ";
    const std::string expected =
        at.Known() ? at.Text() + ": " + kind + text : "glymix: " + kind + text;
    ASSERT_EQ(DiagnosticLine(error, at, text), expected) << "line " << k;
  }
}

class DiagnosticPositionTest : public testing::ScriptTest {
 protected:
  const Diagnostic& Last() { return ctx().report.diagnostics().items().back(); }
};

TEST_F(DiagnosticPositionTest, AMessageNamesItsOwnPositionElseTheReadersElseTheWorks) {
  Push("P.TBF", "(A 1)\n(B 2)\n");
  OperatorBuffer op;
  reader().ReadOperatorHeader(op);
  reader().ReadOperatorHeader(op);
  const std::string other = "O.TBF";
  const SourcePosition own{&other, 7}, work{&other, 9};
  PositionScope scope(ctx().report, work);
  {
    ScriptReading reading(ctx().report);
    ctx().report.Report(Message::Warning("own").At(own));
    EXPECT_EQ(Last().at.Text(), "O.TBF:7");
    ctx().report.Report(Message::Warning("read"));
    EXPECT_EQ(Last().at.Text(), "P.TBF:2");
  }
  ctx().report.Report(Message::Error("work").Then("goes on").Then("Another sentence"));
  EXPECT_EQ(Last().at.Text(), "O.TBF:9");
  EXPECT_EQ(Last().text, "work goes on; Another sentence");
  EXPECT_TRUE(Last().error);
  // Informational lines are no diagnostics.
  const std::size_t n = ctx().report.diagnostics().items().size();
  ctx().report.Info("File x is used");
  EXPECT_EQ(ctx().report.diagnostics().items().size(), n);
}

}  // namespace
}  // namespace glymix
