// The verdict on the VPL about to be written, from the compiler that runs
// in process: no vptovf needed. tests/integration/vf_output_test.cpp holds
// the same reports against vptovf's own output where it is installed.

#include "engine/vptovf_verdict.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "driver/run_sequence.h"
#include "support/test_files.h"
#include "unit/test_context.h"
#include "vplcompiler/vpl_compiler.h"

namespace glymix {
namespace {

using testing::ReadFileBytes;
using testing::SplitLines;
using testing::TempDir;
using testing::TestContext;
using Lines = std::vector<std::string>;

struct Verdict {
  Lines console;
  bool errors = false;
};

Verdict VerdictOn(const std::string& vpl) {
  TestContext t;
  ReportVptovfVerdict(t.ctx.report, t.ctx.model, vpl::CompileVpl(vpl));
  return {t.ConsoleLines(), t.ctx.state.errorFlag};
}

// Heights 1/64 .. n/64 on codes 1 .. n.
std::string Heights(int n) {
  std::string s;
  for (int k = 1; k <= n; ++k)
    s += "(CHARACTER D " + std::to_string(k) + " (CHARHT R " + std::to_string(k / 64.0) + "))\n";
  return s;
}

TEST(VptovfVerdict, RoundingIsAWarningWithTheCompilersAmount) {
  const Verdict v = VerdictOn(Heights(16));
  EXPECT_EQ(v.console, (Lines{"*** Warning : The virtual font has 16 different heights, a TFM "
                              "file holds 15:",
                              "              vptovf rounds some heights by 0.0078125 units."}));
  EXPECT_FALSE(v.errors);  // the compiler's own rounding remark is no error
  EXPECT_EQ(VerdictOn(Heights(15)).console, Lines{});
}

TEST(VptovfVerdict, AnythingElseTheCompilerSaysIsAnError) {
  struct Case {
    std::string vpl;
    Lines console;
  };
  const Case cases[] = {
      {"(CHARACTER C A (CHARWD R 0.5) (FOO))\n",
       {"*** Error : vptovf would say of this VPL:",
        "            Sorry, I don't know that property name (line 1).",
        "            (CHARACTER C A (CHARWD R 0.5) (FOO ",
        "                                              ))  "}},
      // A remark of the checks: vptovf changed the font.
      {"(CHARACTER C a (NEXTLARGER C b))\n",
       {"*** Error : vptovf would say of this VPL:",
        "            The character NEXTLARGER than '141 had no CHARACTER spec."}},
      // Rounding and an error in one VPL: each where it belongs.
      {Heights(16) + "(FOO)\n",
       {"*** Warning : The virtual font has 16 different heights, a TFM file holds 15:",
        "              vptovf rounds some heights by 0.0078125 units.",
        "*** Error : vptovf would say of this VPL:",
        "            Sorry, I don't know that property name (line 17).", "            (FOO ",
        "                )  "}},
  };
  for (const Case& c : cases) {
    const Verdict v = VerdictOn(c.vpl);
    EXPECT_EQ(v.console, c.console) << c.vpl;
    EXPECT_TRUE(v.errors) << c.vpl;
  }
}

TEST(VptovfVerdict, AMessageOfEveryLineIsReportedOnceWithItsCount) {
  EXPECT_EQ(
      VerdictOn("(FOO)\n(FOO)\n(FOO)\n").console,
      (Lines{"*** Error : vptovf would say of this VPL:",
             "            Sorry, I don't know that property name (line 1).", "            (FOO ",
             "                )  ", "            (and 2 more times on later lines)"}));
}

TEST(VptovfVerdict, AVplTheCompilerWouldNotFinishIsAnError) {
  const Verdict v = VerdictOn("(CHARACTER C A (CHARWD R 2047.9999995))");
  EXPECT_EQ(v.console, (Lines{"*** Error : vptovf would not finish on this VPL (it reads a value "
                              "as 2048 or more): no VF and no TFM file"}));
  EXPECT_TRUE(v.errors);
}

// A whole run in process: the warning names the compiler's amount, the LOG
// alone lists the characters that change, and the VF and TFM files are the
// compiler's for the VPL written.
TEST(VptovfVerdict, AWholeRunAnnouncesTheRoundingOfItsVpl) {
  TempDir dir;
  std::string table = "(OUTPUT t (VF))\n(TBFSIZE R 10)\n(MAPFONT D 1 (FONTNAME DUMMY))\n";
  for (int i = 0; i < 20; ++i) {
    const char c = static_cast<char>('a' + i);
    table += std::string("(CHARACTER C ") + c + " (SELECTFONT D 1) (SETCHAR C " + c +
             ") (CHARWD R 0.5) (CHARHT R " + std::to_string(0.05 + 0.0123457 * i) + "))\n";
  }
  dir.Write("t.tbf", table);
  std::ostringstream out;
  HostEnvironment env;
  env.sourceDateEpoch = "1728291907";
  EXPECT_EQ(RunGlymix({"t"}, out, env), 0) << out.str();  // a warning only

  const vpl::VplCompilation compiled = vpl::CompileVpl(ReadFileBytes(dir.path() / "t.vpl"));
  const std::string amount = compiled.Packing(vpl::DimensionKind::Height).printedAmount;
  ASSERT_FALSE(amount.empty());
  const Lines console = SplitLines(out.str());
  const Lines log = SplitLines(ReadFileBytes(dir.path() / "t.log"));
  const std::string summary =
      "*** Warning : The virtual font has 20 different heights, a TFM file holds 15:";
  for (const Lines* lines : {&console, &log}) {
    const auto at = std::find(lines->begin(), lines->end(), summary);
    ASSERT_NE(at, lines->end());
    ASSERT_NE(at + 1, lines->end());
    EXPECT_EQ(*(at + 1), "              vptovf rounds some heights by " + amount + " units.");
  }
  auto heightLines = [](const Lines& lines) {
    return std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.rfind("              height of C ", 0) == 0;
    });
  };
  EXPECT_EQ(heightLines(console), 0);
  EXPECT_GT(heightLines(log), 0);
  EXPECT_TRUE(ReadFileBytes(dir.path() / "t.vf") ==
              std::string(compiled.vf.begin(), compiled.vf.end()));
  EXPECT_TRUE(ReadFileBytes(dir.path() / "t.tfm") ==
              std::string(compiled.tfm.begin(), compiled.tfm.end()));
}

}  // namespace
}  // namespace glymix
