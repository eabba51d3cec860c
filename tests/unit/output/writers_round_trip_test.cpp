// Whole runs: a run that saves its resulting MAP TABLE (SAVETABLE), and a
// second run on the saved table alone, must write the same VPL file:
// everything the VPL needs is in the saved table or in the font data.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "driver/run_sequence.h"
#include "unit/test_context.h"
#include "support/test_files.h"

namespace glymix {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using Lines = std::vector<std::string>;

// A font with its own LIGTABLE, a boundary program and metrics that are
// exact in its design units. (The saved table writes its dimensions with
// at most 8 significant digits; values that need more come back rounded,
// and what the VPL writer derives from them, such as the centering moves,
// may then differ in the last digit.)
const char* const kFont =
    "(DESIGNSIZE R 10.0)\n"
    "(DESIGNUNITS R 1.0)\n"
    "(BOUNDARYCHAR C z)\n"
    "(FONTDIMEN (SLANT R 0.25) (SPACE R 0.5) (QUAD R 1.0))\n"
    "(LIGTABLE\n"
    "   (LABEL C f) (LIG C i C j) (KRN C a R -0.05) (STOP)\n"
    "   (LABEL BOUNDARYCHAR) (KRN C f R 0.125) (STOP)\n"
    "   )\n"
    "(CHARACTER C a (CHARWD R 0.5) (CHARHT R 0.25))\n"
    "(CHARACTER C c (CHARWD R 0.375) (CHARHT R 0.25))\n"
    "(CHARACTER C f (CHARWD R 0.25) (CHARHT R 0.75) (CHARIC R 0.0625))\n"
    "(CHARACTER C i (CHARWD R 0.25) (CHARHT R 0.625))\n"
    "(CHARACTER C j (CHARWD R 0.5) (CHARHT R 0.75) (CHARDP R 0.125))\n"
    "(CHARACTER C x (CHARWD R 0.5) (CHARHT R 0.25) (CHARDP R 0.125))\n"
    "(CHARACTER C z (CHARWD R 0.5) (CHARHT R 0.25))\n";

// The MAP TABLE: its own characters with metrics, DVI lists (one of them
// also naming the character whose metrics it takes), a LIGTABLE whose
// programs are taken over, left alone, cut by an absent character and
// moved past a dead head, with a SKIP that passes an absent character
// into the program of another label (22 records in all), DISCARDCHAR and
// NOAUTOADDCHAR, OPTIONS and OUTPUT. Code 45 is the minus sign, which
// ALLCHAR writes as a character.
std::string Table(const std::string& charForm, const std::string& numberForm,
                  const std::string& size) {
  return "(OUTPUT MIX (" + charForm + ") (" + numberForm + "))\n" +
         "(SAVETABLE SAVED (" + size + "))\n" +
         "(OPTIONS (TRACE D 3) (INCLUDECHAR (LIGTABLE)) (NOSCREEN))\n"
         "(MAPFONT D 0 (FONTNAME F0) (FONTAT R 12) (CHECKSUM D 4711))\n"
         "(MAPFONT D 1 (FONTNAME DUMMY) (NOLIGTABLE))\n"
         "(SETMAPFONT D 0)\n"
         "(CHARACTER C A (SETCHAR C a) (CHARWD R 6) (PKWIDTH R 5) (CHARIC R 0.5)\n"
         "   (NEXTLARGER C B))\n"
         "(CHARACTER C B (SELECTFONT D 0) (SETCHAR C x) (TFMFONT D 0) (TFMCHAR C c)\n"
         "   (AUTOTFMWIDTH) (VARCHAR (TOP C A) (REP C C)))\n"
         "(CHARACTER C C (DVI (SETCHAR C a) (MOVERIGHT R 1.5) (PUSH) (MOVEUP R 2)\n"
         "   (SETRULE R 0.5 R 3) (POP) (MOVELEFT R 0.5) (MOVEDOWN R 1)\n"
         "   (SPECIAL hello world) (SPECIALHEX 0A1B)) (CHARHT R 9))\n"
         "(CHARACTER D 45 (SETCHAR C j) (DVI (SELECTFONT D 0) (SETCHAR C a) (SETCHAR C a)))\n"
         "(CHARACTER C P (SELECTFONT D 0) (SETCHAR C j) (PHANTOM) (NOTFMDATA))\n"
         "(CHARACTER C Q (DISCARD))\n"
         "(LIGTABLE (LABEL C A) (KRN C B R 0.25) (LIG C C C A) (/LIG/> C P C B)\n"
         "   (SKIP D 2) (KRN C y R 4) (LABEL C B) (KRN D 45 R 1) (KRN C P R 2) (STOP)\n"
         "   (LABEL C C) (KRN C y R 1) (SKIP D 1) (KRN C A R 2) (KRN C B R 3) (STOP)\n"
         "   (LABEL C f) (KRN C A R -0.5) (STOP)\n"
         "   (LABEL BOUNDARYCHAR) (LIG C A C B) (STOP))\n"
         "(DISCARDCHAR (CHAR C c) (FONT D 1) (RANGE C a C b))\n"
         "(NOAUTOADDCHAR (RANGE D 128 D 130) (CHAR D 255) (CHAR C Q))\n";
}

using testing::ReadFileBytes;
using testing::WriteFileBytes;

// One whole run inside `dir`; the console lines it printed.
Lines RunIn(const fs::path& dir, const std::string& table) {
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  std::ostringstream console;
  HostEnvironment env;
  env.sourceDateEpoch = "1728291907";
  const int status = RunGlymix({table}, console, env);
  fs::current_path(old);
  Lines lines;
  std::istringstream in(console.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // A VPL is written; the status tells whether errors were reported.
  const bool errors =
      std::find(lines.begin(), lines.end(), "There were errors in creating *.VPL file") != lines.end();
  EXPECT_EQ(status, errors ? 1 : 0) << console.str();
  return lines;
}

// The lines of a file written with CR LF ends.
Lines FileLines(const fs::path& p) {
  Lines lines;
  std::istringstream in(ReadFileBytes(p));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The message lines ("*** ...") of a run's LOG file.
Lines Messages(const fs::path& log) {
  Lines lines;
  for (const std::string& line : FileLines(log))
    if (line.rfind("***", 0) == 0) lines.push_back(line);
  return lines;
}

struct RoundTripCase {
  const char* charForm;
  const char* numberForm;
  const char* size;
};

class SavedTableRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(SavedTableRoundTrip, SavedTableGivesTheSameVpl) {
  const RoundTripCase c = GetParam();
  TempDir dir;
  const fs::path first = dir.path() / "first";
  const fs::path second = dir.path() / "second";
  fs::create_directories(first);
  fs::create_directories(second);
  WriteFileBytes(first / "F0.PL", kFont);
  WriteFileBytes(second / "F0.PL", kFont);
  WriteFileBytes(first / "T.TBF", Table(c.charForm, c.numberForm, c.size));

  RunIn(first, "T");
  ASSERT_TRUE(fs::exists(first / "SAVED.TBF"));
  ASSERT_TRUE(fs::exists(first / "MIX.VPL"));
  fs::copy_file(first / "SAVED.TBF", second / "SAVED.TBF");
  RunIn(second, "SAVED");

  // The saved LIGTABLE holds the records as they were read, none of the
  // copies the merge makes of a moved label or a recounted SKIP.
  const Lines saved = FileLines(first / "SAVED.TBF");
  auto ligBegin = std::find(saved.begin(), saved.end(), "     (LIGTABLE");
  ASSERT_NE(ligBegin, saved.end());
  EXPECT_EQ(std::find(ligBegin, saved.end(), "     )") - ligBegin - 1, 22);

  const std::string vpl = ReadFileBytes(first / "MIX.VPL");
  EXPECT_EQ(ReadFileBytes(second / "MIX.VPL"), vpl);
  // The run used what it was given: fonts, the MAP TABLE's LIGTABLE and
  // the characters that take their metrics from another one.
  EXPECT_NE(vpl.find("(MAPFONT D 0"), std::string::npos);
  EXPECT_NE(vpl.find("(LABEL BOUNDARYCHAR)"), std::string::npos);
  EXPECT_NE(vpl.find("(VARCHAR "), std::string::npos);

  // Reading the saved table back reports nothing that the first run did
  // not report, but that every reserved code is named twice in it (as a
  // CHARACTER with DISCARD and in NOTAUTOADDCHAR).
  const Lines before = Messages(first / "T.LOG");
  Lines extra;
  int reservedTwice = 0;
  for (const std::string& line : Messages(second / "SAVED.LOG")) {
    if (line.find("Unknown") != std::string::npos) ADD_FAILURE() << line;
    if (line.rfind("*** Warning : NOAUTOADDCHAR char ", 0) == 0 &&
        line.find(" was specified already") != std::string::npos) {
      ++reservedTwice;
    } else if (std::find(before.begin(), before.end(), line) == before.end()) {
      extra.push_back(line);
    }
  }
  EXPECT_EQ(extra, Lines{});
  EXPECT_EQ(reservedTwice, 5);  // 128, 129, 130, 255 and Q
}

// The table's own HEADER and VTITLE come back; what a header source gave
// is read from the source again, as the header font or file the saved
// table names.
TEST(SavedTableRoundTrip, HeaderAndVtitleComeBack) {
  const char* const kHeader = "(FAMILY H) (CODINGSCHEME FROM SOURCE) (FACE F BIR)\n"
                              "(FONTDIMEN (SLANT R 0.5) (XHEIGHT R 0.4) (QUAD R 2))\n";
  const struct {
    const char* what;
    std::string table;
  } cases[] = {
      {"the issue's example",
       "(VTITLE My title)\n"
       "(HEADER (FAMILY F) (DESIGNSIZE R 12) (FONTDIMEN (QUAD R 1.5)))\n"},
      {"every HEADER value",
       "(VTITLE A @title with (a list))\n"
       "(HEADER (CHECKSUM O 1234) (FAMILY LONG FAMILY NAME) (CODINGSCHEME TEX TEXT)\n"
       "   (FACE F MRR) (DESIGNUNITS R 1000) (DESIGNSIZE R 10)\n"
       "   (FONTDIMEN (SLANT R 0.25) (SPACE R 333) (PARAMETER D 9 R 120) (AXISHEIGHT R 250)))\n"},
      {"a header file and a header font", "(HEADER (FILE HF) (FAMILY OWN))\n"},
      {"a header font of its own", "(HEADER (FONT D 0) (QUAD R 0))\n"},
      {"a file that replaced the font", "(HEADER (FONT D 0) (FILE HF) (DESIGNSIZE R 20))\n"},
      {"a title only", "(VTITLE)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path first = dir.path() / "first";
    const fs::path second = dir.path() / "second";
    for (const fs::path& p : {first, second}) {
      fs::create_directories(p);
      WriteFileBytes(p / "F0.PL", std::string(kFont) + kHeader);
      WriteFileBytes(p / "HF.PL", "(DESIGNSIZE R 5.0)\n(FONTDIMEN (SPACE R 0.25))\n");
    }
    WriteFileBytes(first / "T.TBF", "(OUTPUT MIX)\n(SAVETABLE SAVED)\n" + c.table +
                                   "(MAPFONT D 0 (FONTNAME F0))\n(CHARACTER C a (SETCHAR C a))\n");
    RunIn(first, "T");
    fs::copy_file(first / "SAVED.TBF", second / "SAVED.TBF");
    RunIn(second, "SAVED");
    const std::string vpl = ReadFileBytes(first / "MIX.VPL");
    EXPECT_FALSE(vpl.empty());
    EXPECT_EQ(ReadFileBytes(second / "MIX.VPL"), vpl) << ReadFileBytes(first / "SAVED.TBF");
  }
}

// A LIG to a character that INCLUDECHAR (KRNDATA) adds only through a
// later KRN: the run keeps it, as the saved table read back (which maps
// that character itself) does.
TEST(SavedTableRoundTrip, ReferencesDecidedWhenTheClosureIsComplete) {
  const char* const font =
      "(DESIGNSIZE R 10.0)\n"
      "(LIGTABLE (LABEL C A) (LIG C B C B) (KRN C C R 0.1) (STOP)\n"
      "   (LABEL C C) (KRN C B R 0.2) (STOP))\n"
      "(CHARACTER C A (CHARWD R 0.5))\n(CHARACTER C B (CHARWD R 0.25))\n"
      "(CHARACTER C C (CHARWD R 0.375))\n";
  for (const char* level : {"KRNDATA", "LIGDATA", "LIGTABLE"}) {
    SCOPED_TRACE(level);
    TempDir dir;
    const fs::path first = dir.path() / "first";
    const fs::path second = dir.path() / "second";
    for (const fs::path& p : {first, second}) {
      fs::create_directories(p);
      WriteFileBytes(p / "F0.PL", font);
    }
    WriteFileBytes(first / "T.TBF", std::string("(OUTPUT MIX)\n(SAVETABLE SAVED)\n") +
                                   "(MAPFONT D 0 (FONTNAME F0) (INCLUDECHAR (" + level + ")))\n" +
                                   "(CHARACTER C A (SETCHAR C A))\n");
    RunIn(first, "T");
    fs::copy_file(first / "SAVED.TBF", second / "SAVED.TBF");
    RunIn(second, "SAVED");
    const std::string vpl = ReadFileBytes(first / "MIX.VPL");
    EXPECT_NE(vpl.find("(LIG C B C B)"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(second / "MIX.VPL"), vpl);
  }
}

// OUTPUT (VF) is saved, and the table read back writes the VF and TFM
// files again, the same as the first run's.
TEST(SavedTableRoundTrip, TheVfRequestComesBack) {
  TempDir dir;
  const fs::path first = dir.path() / "first";
  const fs::path second = dir.path() / "second";
  for (const fs::path& p : {first, second}) {
    fs::create_directories(p);
    WriteFileBytes(p / "F0.PL", kFont);
  }
  WriteFileBytes(first / "T.TBF",
            "(OUTPUT mix (VF))\n(SAVETABLE SAVED)\n(MAPFONT D 0 (FONTNAME F0))\n"
            "(CHARACTER C a (SETCHAR C a))\n");
  RunIn(first, "T");
  const Lines saved = FileLines(first / "SAVED.TBF");
  EXPECT_NE(std::find(saved.begin(), saved.end(), "        (VF)"), saved.end());
  fs::copy_file(first / "SAVED.TBF", second / "SAVED.TBF");
  RunIn(second, "SAVED");
  for (const char* name : {"mix.vpl", "mix.vf", "mix.tfm"}) {
    ASSERT_TRUE(fs::exists(second / name)) << name;
    EXPECT_EQ(ReadFileBytes(second / name), ReadFileBytes(first / name)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(OutputForms, SavedTableRoundTrip,
                         ::testing::Values(RoundTripCase{"ALPHANUM", "OCTAL", "SHORT"},
                                           RoundTripCase{"ALLCHAR", "HEX", "SHORT"},
                                           RoundTripCase{"ALLCHAR", "DECIMAL", "FULL"},
                                           RoundTripCase{"ALLCODE", "HEX", "FULL"}),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) {
                           return std::string(info.param.charForm) + info.param.numberForm +
                                  info.param.size;
                         });

}  // namespace
}  // namespace glymix
