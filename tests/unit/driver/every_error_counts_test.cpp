// Every "*** Error" a run reports counts: the run exits 1 (its VPL
// written) with the summary that says so, whatever the error. HALTPGM
// keeps 0 only when no error came before it; after one it exits 2.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "driver/run_sequence.h"
#include "support/test_files.h"
#include "unit/test_context.h"

namespace glymix {
namespace {

using testing::SplitLines;
using testing::TempDir;

// A valid font with just A and B, so that in the cases using it the error comes from the table and
// not from the font data.
constexpr const char* kFont =
    "(DESIGNSIZE R 10.0)\n"
    "(CHARACTER C A (CHARWD R 0.5))\n"
    "(CHARACTER C B (CHARWD R 0.5))\n";

// One run: the texts of its two input files, the console line that must appear and the exit
// status. The status also decides whether a VPL is expected.
struct ErrorCase {
  const char* name;
  const char* table;
  const char* font;   // F.PL
  const char* error;  // a line of the console
  int status;
};

// Compares whole lines, so an expected error must give the full text of its console line; a prefix
// does not match.
bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

TEST(EveryErrorCounts, EachErrorFailsTheRunAndTheSummarySaysSo) {
  // Each case provokes its error by the smallest input that does so. The last one repeats the
  // first table with HALTPGM added, so the change from status 1 to 2 comes from the halt alone.
  const std::vector<ErrorCase> cases = {
      {"a LIG program without STOP loses its kern",
       "(MAPFONT D 0 (FONTNAME F) (FULL))\n(LIGTABLE (LABEL C A) (KRN C B R 0.1))\n", kFont,
       "*** Error : LIG Program for character C A has no STOP", 1},
      {"the same LABEL twice drops the second program",
       "(MAPFONT D 0 (FONTNAME F) (FULL))\n"
       "(LIGTABLE (LABEL C A) (KRN C B R 0.1) (STOP) (LABEL C A) (KRN C A R 0.2) (STOP))\n",
       kFont, "*** Error : Character C A is in LABEL field", 1},
      {"a NEXTLARGER to a code not in use", "(MAPFONT D 0 (FONTNAME F) (FULL))\n",
       "(DESIGNSIZE R 10.0)\n(CHARACTER C A (CHARWD R 0.5) (NEXTLARGER C Z))\n",
       "*** Error : In character C A the referenced [NEXTLARGER]", 1},
      {"a VARCHAR piece not in use", "(MAPFONT D 0 (FONTNAME F) (FULL))\n",
       "(DESIGNSIZE R 10.0)\n(CHARACTER C B (CHARWD R 0.5) (VARCHAR (TOP C Y) (REP C B)))\n",
       "*** Error : In character C B the referenced [TOP]", 1},
      {"a NEXTLARGER cycle", "(MAPFONT D 0 (FONTNAME F) (FULL))\n",
       "(DESIGNSIZE R 10.0)\n(CHARACTER C C (CHARWD R 0.5) (NEXTLARGER C D))\n"
       "(CHARACTER C D (CHARWD R 0.5) (NEXTLARGER C C))\n",
       "*** Error : Cycle NEXTLARGER is infinite :", 1},
      {"a STOP right after a LABEL in a font's program", "(MAPFONT D 0 (FONTNAME F) (FULL))\n",
       "(DESIGNSIZE R 10.0)\n(CHARACTER C A (CHARWD R 0.5))\n(LIGTABLE (LABEL C A) (STOP))\n",
       "*** Error : STOP follows SKIP or STOP or LABEL instruction", 1},
      {"a LOAD nested too deep loses that file's characters", "(LOAD L)\n", kFont,
       "*** Error: \"LOAD L.TBF\" is nested too deep", 1},
      {"HALTPGM after an error",
       "(MAPFONT D 0 (FONTNAME F) (FULL))\n(LIGTABLE (LABEL C A) (KRN C B R 0.1))\n(HALTPGM)\n",
       kFont, "*** Error : LIG Program for character C A has no STOP", 2},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory for each case, so a NONAME.VPL left by an earlier run cannot satisfy or
    // spoil the checks on that file below.
    TempDir dir;
    dir.Write("T.TBF", c.table);
    dir.Write("F.PL", c.font);
    // This file loads itself and so runs into the nesting limit. It is written for every case, but
    // only the table "(LOAD L)" reads it.
    dir.Write("L.TBF", "(LOAD L)\n");
    std::ostringstream console;
    EXPECT_EQ(RunGlymix({"T"}, console, HostEnvironment{}), c.status);
    const std::vector<std::string> lines = SplitLines(console.str());
    EXPECT_TRUE(HasLine(lines, c.error)) << console.str();
    // Status 1 means the run went on to its end: the summary is shown and the VPL exists, named
    // NONAME because no output name was given. With status 2 the halt came first, so there must be
    // no VPL.
    if (c.status == 1) {
      EXPECT_TRUE(HasLine(lines, "There were errors in creating *.VPL file")) << console.str();
      EXPECT_TRUE(std::filesystem::exists(dir.path() / "NONAME.VPL"));
    } else {
      EXPECT_FALSE(std::filesystem::exists(dir.path() / "NONAME.VPL"));
    }
  }
}

// MESSAGE also prints a line starting with "***", but it is no error, so the halt still gives 0.
TEST(EveryErrorCounts, HaltWithoutAnErrorBeforeItExitsZero) {
  TempDir dir;
  dir.Write("T.TBF", "(MESSAGE fine)\n(HALTPGM)\n");
  std::ostringstream console;
  EXPECT_EQ(RunGlymix({"T"}, console, HostEnvironment{}), 0);
  // The halt notice must be the last console line, so nothing may be reported after it.
  EXPECT_EQ(SplitLines(console.str()).back(), "Program is terminated by User");
}

}  // namespace
}  // namespace glymix
