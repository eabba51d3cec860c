// Breaking a ligature loop, judged by the compiler that runs in process:
// no vptovf needed. tests/integration/vf_output_test.cpp runs vptovf on
// the same table where it is installed.

#include "engine/lig_loop_break.h"

#include <gtest/gtest.h>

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
using testing::TempDir;

struct LoopRun {
  int status = 0;
  std::string console;
  std::string vpl;
  vpl::VplCompilation compiled;  // of the VPL written
  std::string vf, tfm;           // the files written
};

LoopRun RunTable(const std::string& table) {
  TempDir dir;
  dir.Write("t.tbf", table);
  std::ostringstream out;
  LoopRun r;
  r.status = RunGlymix({"t"}, out, HostEnvironment{});
  r.console = out.str();
  r.vpl = ReadFileBytes(dir.path() / "t.vpl");
  r.compiled = vpl::CompileVpl(r.vpl);
  r.vf = ReadFileBytes(dir.path() / "t.vf");
  r.tfm = ReadFileBytes(dir.path() / "t.tfm");
  return r;
}

const std::string kFont =
    "(OUTPUT t (VF))\n(MAPFONT D 1 (FONTNAME DUMMY))\n"
    "(CHARACTER C a (SELECTFONT D 1) (SETCHAR C a) (CHARWD R 0.5))\n"
    "(CHARACTER C b (SELECTFONT D 1) (SETCHAR C b) (CHARWD R 0.5))\n";

// The compiler would clear every ligature; the run drops the one step the
// loop starts with, and the VPL then compiles without a word.
TEST(LigLoopBreak, ALoopLosesTheStepItStartsWithOnly) {
  const LoopRun r = RunTable(
      kFont + "(LIGTABLE (LABEL C a) (LIG/ C a C a) (LIG C b C b) (KRN C a R 0.1) (STOP))\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.console.find("*** Error : Infinite ligature loop starting with C a and C a;"),
            std::string::npos)
      << r.console;
  EXPECT_EQ(r.vpl.find("(LIG/ C a C a)"), std::string::npos);
  EXPECT_NE(r.vpl.find("(LIG C b C b)"), std::string::npos);
  EXPECT_NE(r.vpl.find("(KRN C a R "), std::string::npos);
  EXPECT_EQ(r.compiled.PrintedText(), "");
  EXPECT_FALSE(r.compiled.ligLoop);
  EXPECT_EQ(r.compiled.ExitStatus(), 0);
  EXPECT_TRUE(r.vf == std::string(r.compiled.vf.begin(), r.compiled.vf.end()));
  EXPECT_TRUE(r.tfm == std::string(r.compiled.tfm.begin(), r.compiled.tfm.end()));
}

// Two loops, one after the other: each is broken in its own round.
TEST(LigLoopBreak, EveryLoopIsBrokenInItsOwnRound) {
  const LoopRun r = RunTable(kFont +
                             "(LIGTABLE (LABEL C a) (LIG/ C a C a) (KRN C b R 0.1) (STOP)\n"
                             "          (LABEL C b) (/LIG C b C b) (STOP))\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.console.find("Infinite ligature loop starting with C a and C a;"), std::string::npos)
      << r.console;
  EXPECT_NE(r.console.find("Infinite ligature loop starting with C b and C b;"), std::string::npos)
      << r.console;
  EXPECT_EQ(r.vpl.find("LIG"), r.vpl.find("LIGTABLE")) << r.vpl;  // no ligature step is left
  EXPECT_NE(r.vpl.find("(KRN C b R "), std::string::npos);
  EXPECT_EQ(r.compiled.PrintedText(), "");
  EXPECT_FALSE(r.compiled.ligLoop);
}

}  // namespace
}  // namespace glymix
