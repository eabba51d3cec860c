// Outputs that would take the place of another output of the run or of a
// file the run read: a severe error before anything is written. Each case
// is a whole run in a fresh directory; afterwards every file that was
// there is byte for byte as it was, and the only new file is the LOG
// (none when the LOG itself is the clash).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "driver/run_sequence.h"
#include "unit/test_context.h"
#include "unit/tfm_builder.h"
#include "support/test_files.h"

namespace glymix {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

using Files = std::map<std::string, std::string>;

using testing::ReadFileBytes;
using testing::SplitLines;

// Every regular file under `dir` (links not followed) with its bytes.
Files Snapshot(const fs::path& dir) {
  Files files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (!fs::is_regular_file(fs::symlink_status(e.path()))) continue;
    files[fs::relative(e.path(), dir).string()] = ReadFileBytes(e.path());
  }
  return files;
}

bool Contains(const std::vector<std::string>& lines, const std::vector<std::string>& part) {
  return std::search(lines.begin(), lines.end(), part.begin(), part.end()) != lines.end();
}

const std::string kFont = "(DESIGNSIZE R 10.0)\n(CHARACTER C a (CHARWD R 0.5))\n";
const std::string kFonts = "(MAPFONT D 0 (FONTNAME F0))\n(MAPFONT D 1 (FONTNAME F1))\n";

struct Case {
  const char* what;
  Files files;
  std::vector<std::string> args;
  std::vector<std::string> message;  // the console lines of the error
  const char* log;                   // the LOG the run writes; null: none
};

std::vector<Case> ClashCases() {
  const Files fonts = {{"F0.PL", kFont}, {"F1.PL", kFont}};
  auto with = [&](Files more) {
    more.insert(fonts.begin(), fonts.end());
    return more;
  };
  return {
      {"the VPL into the LOG", with({{"A.TBF", kFonts + "(OUTPUT A.LOG)\n"}}), {"A"},
       {"*** Error : OUTPUT file A.LOG is the LOG file of this run"}, "A.LOG"},
      {"the VPL over a font", with({{"T.TBF", kFonts + "(OUTPUT F1.PL)\n"}}), {"T"},
       {"*** Error : OUTPUT file F1.PL is an input of this run (read as FONT data)"}, "T.LOG"},
      {"the VPL over the header font", with({{"T.TBF", kFonts + "(OUTPUT F0.PL)\n"}}), {"T"},
       {"*** Error : OUTPUT file F0.PL is an input of this run (read as HEADER data)"}, "T.LOG"},
      {"the VPL over a HEADER FILE",
       with({{"T.TBF", kFonts + "(HEADER (FILE H))\n(OUTPUT H.PL)\n"}, {"H.PL", kFont}}), {"T"},
       {"*** Error : OUTPUT file H.PL is an input of this run (read as HEADER data)"}, "T.LOG"},
      {"the SAVETABLE over the MAP TABLE", with({{"T.TBF", kFonts + "(SAVETABLE T)\n"}}), {"T"},
       {"*** Error : SAVETABLE file T.TBF is an input of this run (read as MAP TABLE)"}, "T.LOG"},
      {"the SAVETABLE over a LOADed file",
       with({{"T.TBF", kFonts + "(LOAD L)\n(SAVETABLE L)\n"}, {"L.TBF", "(COMMENT loaded)\n"}}),
       {"T"}, {"*** Error : SAVETABLE file L.TBF is an input of this run (read as LOAD file)"},
       "T.LOG"},
      {"the SAVETABLE over the MAP TABLE found case-blind",
       with({{"t.tbf", kFonts + "(SAVETABLE T)\n"}}), {"t"},
       {"*** Error : SAVETABLE file T.TBF is an input of this run (read as MAP TABLE t.tbf)"},
       "t.log"},
      {"the VPL into the SAVETABLE",
       with({{"T.TBF", kFonts + "(SAVETABLE X.VPL)\n(OUTPUT X)\n"}}), {"T"},
       {"*** Error : OUTPUT file X.VPL is the SAVETABLE file of this run"}, "T.LOG"},
      {"the VPL into the LOG by another path",
       with({{"A.TBF", kFonts + "(OUTPUT sub\\..\\A.LOG)\n"}, {"sub/KEEP", "x"}}), {"A"},
       {"*** Error : OUTPUT file sub\\..\\A.LOG is the LOG file A.LOG of this run"}, "A.LOG"},
      {"the proof sheet over the MAP TABLE",
       with({{"X-proof.tex", kFonts + "(OUTPUT X (PROOF))\n"}}), {"X-proof.tex"},
       {"*** Error : PROOF file X-proof.tex is an input of this run (read as MAP TABLE)"},
       "X-proof.LOG"},
      {"the LOG over the MAP TABLE (/L)", with({{"T.TBF", kFonts}}), {"T", "/L:T.TBF"},
       {"*** Error : LOG file T.TBF is an input of this run (read as MAP TABLE)",
        "            The LOG file is not written"},
       nullptr},
      {"the LOG over the MAP TABLE (its default name)", with({{"T.LOG", kFonts}}), {"T.LOG"},
       {"*** Error : LOG file T.LOG is an input of this run (read as MAP TABLE)",
        "            The LOG file is not written"},
       nullptr},
      {"the LOG over a parameter file", with({{"T.TBF", kFonts}, {"P.LOG", "T\n"}}),
       {"@P.LOG", "/L:P.LOG"},
       {"*** Error : LOG file P.LOG is an input of this run (read as parameter file)",
        "            The LOG file is not written"},
       nullptr},
  };
}

TEST(OutputClash, AnOutputInThePlaceOfAnotherFileOfTheRunIsSevere) {
  for (const Case& c : ClashCases()) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    for (const auto& [name, text] : c.files) dir.Write(name, text);
    const Files before = Snapshot(dir.path());

    std::ostringstream console;
    EXPECT_EQ(RunGlymix(c.args, console, HostEnvironment{}), 2);
    const std::vector<std::string> lines = SplitLines(console.str());
    EXPECT_TRUE(Contains(lines, c.message)) << console.str();
    EXPECT_TRUE(Contains(lines, {"*** No output due to severe errors!"})) << console.str();

    Files after = Snapshot(dir.path());
    if (c.log != nullptr) {
      ASSERT_EQ(after.count(c.log), 1u) << c.log;
      EXPECT_TRUE(Contains(SplitLines(after[c.log]), {c.message[0]})) << after[c.log];
      after.erase(c.log);
    }
    EXPECT_EQ(after, before);
  }
}

// A font read as a TFM file is an input as a property list is; so are the
// VF and TFM files the run writes outputs.
TEST(OutputClash, TfmInputsAndVfOutputsAreCheckedToo) {
  testing::TfmBuilder font;
  font.bc = font.ec = 'a';
  font.widths.push_back(testing::TfmBuilder::kUnit / 2);
  font.charInfo = {testing::TfmBuilder::Info(1, 0, 0, 0, 0, 0)};
  const std::vector<uint8_t> bytes = font.Bytes();
  const std::string tfm(bytes.begin(), bytes.end());
  const struct {
    const char* what;
    std::string table;
    const char* message;
  } cases[] = {
      {"the VPL over a TFM font", "(OUTPUT f.tfm)\n",
       "*** Error : OUTPUT file f.tfm is an input of this run (read as FONT data)"},
      {"the TFM output over the TFM font", "(OUTPUT f (VF))\n",
       "*** Error : TFM file f.tfm is an input of this run (read as FONT data)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("f.tfm", tfm);
    dir.Write("T.TBF", "(MAPFONT D 1 (FONTNAME f.tfm))\n(CHARACTER C a (SELECTFONT D 1) (SETCHAR C a))\n" +
                           c.table);
    std::ostringstream console;
    EXPECT_EQ(RunGlymix({"T"}, console, HostEnvironment{}), 2);
    const std::vector<std::string> lines = SplitLines(console.str());
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.message), lines.end()) << console.str();
    EXPECT_EQ(ReadFileBytes(dir.path() / "f.tfm"), tfm);
    EXPECT_FALSE(fs::exists(dir.path() / "f.vf"));
  }
}

TEST(OutputClash, ALogNamedAfterAnInputIsNotWrittenWhenTheRunStopsEarly) {
  // HALTPGM ends the run before the output names are checked; the LOG's
  // closing still leaves the MAP TABLE as it was.
  TempDir dir;
  dir.Write("H.TBF", "(MESSAGE x)\n(HALTPGM)\n");
  const Files before = Snapshot(dir.path());
  std::ostringstream console;
  EXPECT_EQ(RunGlymix({"H", "/L:H.TBF"}, console, HostEnvironment{}), 2);
  EXPECT_EQ(SplitLines(console.str()).back(),
            "glymix: cannot write file H.TBF: it is an input of this run (read as MAP TABLE)");
  EXPECT_EQ(Snapshot(dir.path()), before);
}

// A virtual font named as a font it uses would be found in that font's
// place and call itself: an error, and no VF or TFM file that TeX would
// then find first. The font here stands in a /U directory.
TEST(OutputClash, AVirtualFontNamedAsItsOwnFontIsAnError) {
  const std::string take = "(MAPFONT D 1 (FONTNAME f))\n(CHARACTER C a (SELECTFONT D 1) (SETCHAR C a))\n";
  const struct {
    const char* what;
    const char* output;
    int status;
    std::vector<std::string> written;
  } cases[] = {
      {"with the VF and TFM files", "(OUTPUT f (VF))", 1, {"f.vpl"}},
      {"the VPL only", "(OUTPUT f)", 1, {"f.vpl"}},
      {"a name in another case", "(OUTPUT F (VF))", 0, {"F.VPL", "F.tfm", "F.vf"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    fs::create_directory(dir.path() / "fonts");
    dir.Write("fonts/f.pl", kFont);
    dir.Write("T.TBF", take + c.output + "\n");
    std::ostringstream console;
    EXPECT_EQ(RunGlymix({"T", "/U:fonts"}, console, HostEnvironment{}), c.status) << console.str();
    const std::vector<std::string> lines = SplitLines(console.str());
    const bool error = c.status == 1;
    EXPECT_EQ(Contains(lines, {"*** Error : The virtual font f has the name of its font D 1:",
                               "            TeX would find the one in the other's place; give "
                               "OUTPUT another name"}),
              error)
        << console.str();
    std::vector<std::string> outputs;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.is_regular_file() && e.path().filename() != "T.TBF" && e.path().filename() != "T.LOG")
        outputs.push_back(e.path().filename().string());
    std::sort(outputs.begin(), outputs.end());
    EXPECT_EQ(outputs, c.written);
  }
}

TEST(OutputClash, OutputsOfOtherFilesAreWritten) {
  struct Clean {
    const char* what;
    Files files;
    std::vector<std::string> written;
  };
  const Clean cases[] = {
      // The font is found in a /U directory; an output of its name in the
      // working directory is another file.
      {"a name of an input in another directory",
       {{"T.TBF", "(MAPFONT D 0 (FONTNAME F0))\n(OUTPUT F0.PL)\n(SAVETABLE S)\n"},
        {"fonts/F0.PL", kFont}},
       {"F0.PL", "S.TBF", "T.LOG"}},
      // Outputs are created under their names as written: an earlier file
      // that only a case-blind lookup would find is no output of this run.
      {"a name that differs from an earlier file in case",
       {{"T.TBF", "(OUTPUT t.log)\n"}, {"T.LOG", "an earlier LOG\n"}},
       {"T.LOG", "t.log"}},
  };
  for (const Clean& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    for (const auto& [name, text] : c.files) dir.Write(name, text);
    std::ostringstream console;
    EXPECT_EQ(RunGlymix({"T", "/U:fonts"}, console, HostEnvironment{}), 0) << console.str();
    const Files after = Snapshot(dir.path());
    for (const std::string& name : c.written) {
      ASSERT_EQ(after.count(name), 1u) << name;
      EXPECT_NE(after.at(name), c.files.count(name) ? c.files.at(name) : "") << name;
    }
    for (const auto& [name, text] : c.files)
      if (std::find(c.written.begin(), c.written.end(), name) == c.written.end()) {
        EXPECT_EQ(after.at(name), text) << name;
      }
  }
}

TEST(OutputClash, ASecondNameOfAnInputIsThatInput) {
  TempDir dir;
  dir.Write("T.TBF", "(MAPFONT D 0 (FONTNAME F0))\n(MAPFONT D 1 (FONTNAME F1))\n(OUTPUT OTHER.PL)\n");
  dir.Write("F0.PL", kFont);
  dir.Write("F1.PL", kFont);
  fs::create_hard_link(dir.path() / "F1.PL", dir.path() / "OTHER.PL");
  fs::create_directory_symlink(".", dir.path() / "here");
  {
    std::ostringstream console;
    EXPECT_EQ(RunGlymix({"T"}, console, HostEnvironment{}), 2);
    EXPECT_TRUE(Contains(SplitLines(console.str()),
                         {"*** Error : OUTPUT file OTHER.PL is an input of this run "
                          "(read as FONT data F1.PL)"}))
        << console.str();
    EXPECT_EQ(ReadFileBytes(dir.path() / "F1.PL"), kFont);
  }
  {
    // Through a link to its directory.
    dir.Write("U.TBF", "(MAPFONT D 0 (FONTNAME F0))\n(OUTPUT here/U.LOG)\n");
    std::ostringstream console;
    EXPECT_EQ(RunGlymix({"U"}, console, HostEnvironment{}), 2);
    EXPECT_TRUE(Contains(SplitLines(console.str()),
                         {"*** Error : OUTPUT file here/U.LOG is the LOG file U.LOG of this run"}))
        << console.str();
  }
}

}  // namespace
}  // namespace glymix
