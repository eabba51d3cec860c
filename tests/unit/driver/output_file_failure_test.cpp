// Output files that fail while they are written: a file-size limit makes
// the host refuse the write part way through. The run ends at once with
// the one-line message and status 1, the earlier file of that name stays
// as it was, and no half-written file is left beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/run_sequence.h"
#include "unit/test_context.h"
#include "support/test_files.h"

namespace glymix {
namespace {

namespace fs = std::filesystem;
using testing::FileSizeLimit;
using testing::TempDir;

constexpr rlim_t kLimit = 16 * 1024;
const std::string kEarlier = "an earlier run's file\r\n";

using testing::ReadFileBytes;
using testing::SplitLines;

std::vector<std::string> Entries(const fs::path& dir) { return testing::DirectoryEntries(dir); }

const std::string kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// A LIGTABLE with a kern of `amount` for every pair of `letters`.
std::string KernEveryPair(const std::string& letters, const std::string& amount) {
  std::string table = "(LIGTABLE\n";
  for (char c : letters) {
    table += std::string("(LABEL C ") + c + ")\n";
    for (char d : letters) table += std::string("(KRN C ") + d + " R " + amount + ")\n";
    table += "(STOP)\n";
  }
  return table + ")\n";
}

// The MAP TABLE characters that take each of `letters` from font 0.
std::string TakeFromFont0(const std::string& letters) {
  std::string tbf;
  for (char c : letters)
    tbf += std::string("(CHARACTER C ") + c + " (SELECTFONT D 0) (SETCHAR C " + c + "))\n";
  return tbf;
}

// A font of 52 letters, each with a kern for every letter: the VPL of a
// MAP TABLE that takes all of them is far larger than the limit.
std::string BigFont() {
  std::string pl = "(DESIGNSIZE R 10.0)\n" + KernEveryPair(kLetters, "0.01");
  for (char c : kLetters) pl += std::string("(CHARACTER C ") + c + " (CHARWD R 0.5) (CHARHT R 0.7))\n";
  return pl;
}

// The MAP TABLE's part that takes every letter of font 0; its messages
// make a small LOG.
std::string TakeLetters() { return "(MAPFONT D 0 (FONTNAME F0))\n" + TakeFromFont0(kLetters); }

// The first twelve letters of font 0 without its program, with a kern of
// the table's own for every pair of them and the proof sheet: a VPL and a
// LOG below the limit, a proof sheet beyond it.
std::string TwelveLettersWithProof() {
  const std::string letters = kLetters.substr(0, 12);
  return "(MAPFONT D 0 (FONTNAME F0) (NOLIGTABLE))\n(OUTPUT OUT (PROOF))\n" +
         KernEveryPair(letters, "0.1") + TakeFromFont0(letters);
}

// Variables, which the resulting MAP TABLE lists: it grows beyond the
// limit, the LOG does not.
std::string ManyVariables() {
  std::string tbf = "(VARIABLE\n";
  for (int k = 0; k < 2000; ++k)
    tbf += "(INTEGER V" + std::to_string(k) + " D " + std::to_string(k) + ")\n";
  return tbf + ")\n";
}

struct Case {
  const char* what;
  std::string tbf;  // the MAP TABLE T.TBF
  std::vector<std::string> args;
  const char* failing;               // the file whose writing fails
  std::vector<const char*> earlier;  // files of an earlier run
  std::vector<std::string> tail;     // the last console lines
  std::vector<const char*> written;  // files the run writes before the failing one
};

std::vector<Case> Cases() {
  std::string messages;
  for (int k = 0; k < 2000; ++k) messages += "(MESSAGE line " + std::to_string(k) + ")\n";
  return {
      {"VPL", TakeLetters() + "(OUTPUT OUT)\n", {"T"}, "OUT.VPL", {"OUT.VPL", "T.LOG"},
       {"File OUT.VPL is used for OUTPUT data",
        "glymix: cannot write file OUT.VPL: File too large"}, {}},
      {"SAVETABLE", ManyVariables() + "(SAVETABLE S)\n", {"T"}, "S.TBF", {"S.TBF", "NONAME.VPL", "T.LOG"},
       {"File S.TBF is used for resulting MAP TABLE",
        "glymix: cannot write file S.TBF: File too large"}, {}},
      {"default LOG", messages, {"T"}, "T.LOG", {"T.LOG", "NONAME.VPL"},
       {"glymix: cannot write file T.LOG: File too large"}, {}},
      {"LOG named by /L", messages, {"T", "/L:MY.LOG"}, "MY.LOG", {"MY.LOG", "NONAME.VPL"},
       {"glymix: cannot write file MY.LOG: File too large"}, {}},
      {"proof sheet", TwelveLettersWithProof(), {"T"}, "OUT-proof.tex",
       {"OUT-proof.tex", "OUT.VPL", "T.LOG"},
       {"File OUT-proof.tex is used for the PROOF sheet",
        "glymix: cannot write file OUT-proof.tex: File too large"},
       {"OUT.VPL"}},
  };
}

TEST(OutputFileFailure, AWriteThatFailsKeepsTheEarlierFile) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("T.TBF", c.tbf);
    dir.Write("F0.PL", BigFont());
    for (const char* name : c.earlier) dir.Write(name, kEarlier);
    const std::vector<std::string> before = Entries(dir.path());

    std::ostringstream console;
    int status = 0;
    {
      FileSizeLimit limit(kLimit);
      status = RunGlymix(c.args, console, HostEnvironment{});
    }
    EXPECT_EQ(status, 2);
    const std::vector<std::string> lines = SplitLines(console.str());
    ASSERT_GE(lines.size(), c.tail.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(c.tail.size()),
                                       lines.end()),
              c.tail);
    // The run stopped at once: the MAP TABLE was not read to its end.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "*** Message : line 1999"), 0);
    // The failing file and every file not written yet are as they were;
    // nothing was left beside them.
    EXPECT_EQ(ReadFileBytes(dir.path() / c.failing), kEarlier);
    for (const char* name : c.earlier) {
      const bool written = std::find_if(c.written.begin(), c.written.end(), [&](const char* w) {
                             return std::string(w) == name;
                           }) != c.written.end();
      if (std::string(name) != "T.LOG" && !written) {
        EXPECT_EQ(ReadFileBytes(dir.path() / name), kEarlier) << name;
      }
    }
    EXPECT_EQ(Entries(dir.path()), before);
  }
}

TEST(OutputFileFailure, WithoutTheLimitTheSameRunsWriteTheirFiles) {
  // The cases above fail only because of the limit.
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("T.TBF", c.tbf);
    dir.Write("F0.PL", BigFont());
    for (const char* name : c.earlier) dir.Write(name, kEarlier);
    std::ostringstream console;
    EXPECT_EQ(RunGlymix(c.args, console, HostEnvironment{}), 0);
    EXPECT_GT(fs::file_size(dir.path() / c.failing), kLimit);
  }
}

TEST(OutputFileFailure, AnOutputNamedLikeADirectoryLeavesIt) {
  TempDir dir;
  dir.Write("T.TBF", "(OUTPUT OUT)\n");
  fs::create_directory(dir.path() / "OUT.VPL");
  dir.Write("OUT.VPL/KEEP", kEarlier);
  std::ostringstream console;
  EXPECT_EQ(RunGlymix({"T"}, console, HostEnvironment{}), 2);
  const std::vector<std::string> lines = SplitLines(console.str());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "*** Error : OUTPUT file OUT.VPL is a directory: glymix does not replace it"),
            lines.end())
      << console.str();
  EXPECT_TRUE(fs::is_directory(dir.path() / "OUT.VPL"));
  EXPECT_EQ(ReadFileBytes(dir.path() / "OUT.VPL" / "KEEP"), kEarlier);
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"OUT.VPL", "T.LOG", "T.TBF"}));
}

// A console that takes the first `room` characters and then fails.
class FullConsole : public std::streambuf {
 public:
  explicit FullConsole(std::size_t room) : room_(room) {}
  std::string taken;

 protected:
  int_type overflow(int_type c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    if (taken.size() >= room_) return traits_type::eof();
    taken += traits_type::to_char_type(c);
    return c;
  }

 private:
  std::size_t room_;
};

TEST(OutputFileFailure, AConsoleThatFailsEndsTheRunAndKeepsTheLog) {
  TempDir dir;
  dir.Write("T.TBF", "(MESSAGE one)\n(MESSAGE two)\n(MESSAGE three)\n");
  dir.Write("NONAME.VPL", kEarlier);
  // Room for the banner, the first lines and part of "*** Message : two".
  const std::string before =
      "\nThis is Glymix (version 1.3-a)\nFile T.TBF is used to load MAP TABLE\n"
      "LOG file is T.LOG\n<read file T.TBF>\n*** Message : one\n";
  FullConsole buffer(before.size() + 5);
  std::ostream console(&buffer);
  EXPECT_EQ(RunGlymix({"T"}, console, HostEnvironment{}), 2);
  EXPECT_EQ(buffer.taken, before + "*** M");
  // The LOG holds what was written before the failure, and the failure
  // as its last line; the VPL of an earlier run is untouched; nothing is
  // left beside them.
  const std::vector<std::string> log = SplitLines(ReadFileBytes(dir.path() / "T.LOG"));
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[log.size() - 2], "    \"(MESSAGE one)\"");
  EXPECT_EQ(log.back(), "glymix: cannot write to the console");
  EXPECT_EQ(ReadFileBytes(dir.path() / "NONAME.VPL"), kEarlier);
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"NONAME.VPL", "T.LOG", "T.TBF"}));
}

}  // namespace
}  // namespace glymix
