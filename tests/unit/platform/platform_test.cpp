#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>
#include <sstream>

#include "platform/clock.h"
#include "platform/host_path.h"
#include "base/output_failure.h"
#include "platform/text_file.h"
#include "unit/test_context.h"
#include "support/test_files.h"

namespace glymix {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

using testing::ReadFileBytes;

std::size_t FileCount(const fs::path& dir) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

TEST(HostPath, BackslashesBecomeSlashes) {
  EXPECT_EQ(HostPath("FONTS\\CMR10.PL"), "FONTS/CMR10.PL");
  EXPECT_EQ(HostPath("a/b"), "a/b");
}

TEST(HostPath, InputFilesAreFoundCaseBlind) {
  TempDir dir;
  dir.Write("Fonts/cmr10.pl", "x");
  EXPECT_EQ(ResolveInputPath("Fonts/cmr10.pl"), "Fonts/cmr10.pl");
  EXPECT_EQ(ResolveInputPath("FONTS\\CMR10.PL"), "Fonts/cmr10.pl");
  EXPECT_EQ(ResolveInputPath("fonts/Cmr10.Pl"), "Fonts/cmr10.pl");
  EXPECT_TRUE(CanOpenForReading("FONTS\\CMR10.PL"));
  EXPECT_EQ(ResolveInputPath("fonts/cmr12.pl"), "");
  EXPECT_EQ(ResolveInputPath("Fonts"), "");  // a directory is not a file
  EXPECT_FALSE(CanOpenForReading(""));
  // Of names that differ in case alone the exact one wins; any other
  // spelling of them is ambiguous and finds none.
  dir.Write("Fonts/twice.pl", "x");
  dir.Write("Fonts/TWICE.PL", "x");
  EXPECT_EQ(ResolveInputPath("fonts/twice.pl"), "Fonts/twice.pl");
  EXPECT_EQ(ResolveInputPath("fonts/TWICE.PL"), "Fonts/TWICE.PL");
  EXPECT_EQ(ResolveInputPath("fonts/Twice.pl"), "");
}

// The listings a run reads once find what a fresh look at the directory
// finds, the exact name first and an ambiguous name nowhere; a file made
// after its directory was listed is found by its exact name only.
TEST(HostPath, ListingsReadOnceFindWhatTheDirectoryHolds) {
  TempDir dir;
  dir.Write("Fonts/cmr10.pl", "x");
  dir.Write("Fonts/twice.pl", "x");
  dir.Write("Fonts/TWICE.PL", "x");
  DirectoryListings listings;
  for (const char* name : {"Fonts/cmr10.pl", "FONTS\\CMR10.PL", "fonts/Cmr10.Pl",
                           "fonts/twice.pl", "fonts/Twice.pl", "fonts/TWICE.PL", "Fonts",
                           "fonts/cmr12.pl"})
    EXPECT_EQ(ResolveInputPath(name, &listings), ResolveInputPath(name)) << name;
  EXPECT_EQ(ResolveInputPath("fonts/Twice.pl", &listings), "");
  EXPECT_TRUE(CanOpenForReading("FONTS\\CMR10.PL", &listings));

  dir.Write("Fonts/cmr12.pl", "x");
  EXPECT_EQ(ResolveInputPath("fonts/CMR12.PL", &listings), "");
  EXPECT_EQ(ResolveInputPath("FONTS/cmr12.pl", &listings), "Fonts/cmr12.pl");
  EXPECT_EQ(ResolveInputPath("fonts/CMR12.PL"), "Fonts/cmr12.pl");
}

TEST(TextInputFile, ReadsEightBitLinesWithEitherLineEnd) {
  TempDir dir;
  dir.Write("a.txt", std::string("one\r\ntwo\n\xff\x01 three", 17));
  TextInputFile f;
  ASSERT_TRUE(f.Open("A.TXT"));
  std::string line;
  EXPECT_FALSE(f.AtEnd());
  ASSERT_TRUE(f.ReadLine(line));
  EXPECT_EQ(line, "one");
  ASSERT_TRUE(f.ReadLine(line));
  EXPECT_EQ(line, "two");
  ASSERT_TRUE(f.ReadLine(line));
  EXPECT_EQ(line, std::string("\xff\x01 three"));
  EXPECT_TRUE(f.AtEnd());
  EXPECT_FALSE(f.ReadLine(line));
}

TEST(TextOutputFile, WritesCrLfAndReplacesWhole) {
  TempDir dir;
  dir.Write("OUT.VPL", "old contents\r\n");
  {
    TextOutputFile f;
    ASSERT_TRUE(f.Create("OUT.VPL"));
    f.WriteLine("(FAMILY X)");
    f.WriteLine("");
    // Until it is closed the old file stands.
    EXPECT_EQ(ReadFileBytes(dir.path() / "OUT.VPL"), "old contents\r\n");
    f.Close();
  }
  EXPECT_EQ(ReadFileBytes(dir.path() / "OUT.VPL"), "(FAMILY X)\r\n\r\n");
  EXPECT_EQ(FileCount(dir.path()), 1u);
}

TEST(TextOutputFile, AnUnfinishedFileLeavesTheOldOneAndNoPartialFile) {
  TempDir dir;
  dir.Write("OUT.VPL", "old\r\n");
  {
    TextOutputFile f;
    ASSERT_TRUE(f.Create("OUT.VPL"));
    f.WriteLine("partial");
  }  // abandoned: never closed
  EXPECT_EQ(ReadFileBytes(dir.path() / "OUT.VPL"), "old\r\n");
  EXPECT_EQ(FileCount(dir.path()), 1u);
}

// Lines and byte runs of every length, some far longer than the 64 KB
// block the file is written in, some that fill it to the byte: the file
// holds them all in order, each line with its CR LF.
TEST(TextOutputFile, WritesWhatItIsGivenAcrossBlocks) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  constexpr std::size_t kBlock = 64 * 1024;
  TempDir dir;
  TextOutputFile f;
  ASSERT_TRUE(f.Create("OUT.BIN"));
  std::string expected;
  auto piece = [&](std::size_t n) {
    std::string text(n, ' ');
    for (char& c : text) c = static_cast<char>('a' + random() % 26);
    return text;
  };
  for (int k = 0; k < 400; ++k) {
    std::size_t n = 0;
    switch (random() % 5) {
      case 0: n = random() % 100; break;
      case 1: n = random() % 3000; break;
      case 2: n = kBlock - expected.size() % kBlock; break;  // up to the block's end
      case 3: n = random() % (3 * kBlock); break;
      default: n = 0; break;
    }
    const std::string text = piece(n);
    if (random() % 3 == 0) {
      // Lines of two pieces, cut anywhere, one to three at once.
      const std::string_view all = text;
      std::vector<LinePieces> lines;
      for (unsigned k = 1 + random() % 3; k > 0; --k) {
        const std::size_t cut = random() % (n + 1);
        lines.push_back({all.substr(0, cut), all.substr(cut)});
        expected += text + "\r\n";
      }
      f.WriteLines(lines);
    } else if (random() % 2 == 0) {
      // A line that ends the block with its text, its CR or its LF.
      if (n >= 2 && random() % 4 == 0) n -= random() % 3;
      const std::string line = text.substr(0, n);
      f.WriteLine(line);
      expected += line + "\r\n";
    } else {
      f.WriteBytes(text);
      expected += text;
    }
  }
  f.Close();
  EXPECT_TRUE(ReadFileBytes(dir.path() / "OUT.BIN") == expected);
}

// A file the host refuses to let grow fails when its first block is
// written: at the line that finds no room in the block, as a fully
// buffered stream fails; the old file stays.
TEST(TextOutputFile, AWriteFailsWhenTheBlockIsWritten) {
  constexpr std::size_t kBlock = 64 * 1024;
  TempDir dir;
  dir.Write("OUT.LOG", "old\r\n");
  const std::string line(98, 'x');  // 100 bytes with its line end
  std::size_t written = 0;
  bool failed = false;
  {
    testing::FileSizeLimit limit(16 * 1024);
    TextOutputFile f;
    ASSERT_TRUE(f.Create("OUT.LOG"));
    try {
      for (; written < 2 * kBlock; written += line.size() + 2) f.WriteLine(line);
    } catch (const OutputFailure& e) {
      failed = true;
      EXPECT_EQ(std::string(e.what()), "glymix: cannot write file OUT.LOG: File too large");
    }
  }
  EXPECT_TRUE(failed);
  EXPECT_EQ(written, kBlock / 100 * 100);
  EXPECT_EQ(ReadFileBytes(dir.path() / "OUT.LOG"), "old\r\n");
  EXPECT_EQ(FileCount(dir.path()), 1u);
}

TEST(TextOutputFile, MissingDirectoryCannotBeCreated) {
  TempDir dir;
  TextOutputFile f;
  EXPECT_FALSE(f.Create("NODIR\\OUT.VPL"));
  dir.Write("plain", "x");
  EXPECT_FALSE(f.Create("plain/OUT.VPL"));  // the path runs through a file
  EXPECT_THROW(f.WriteLine("x"), OutputFailure);
}

TEST(Clock, SourceDateEpochIsUtc) {
  // Monday 7 October 2024, 09:05:07 UTC.
  DateTime d = Now(std::string("1728291907"));
  EXPECT_EQ(d.year, 2024);
  EXPECT_EQ(d.month, 10);
  EXPECT_EQ(d.day, 7);
  EXPECT_EQ(d.weekday, 1);
  EXPECT_EQ(d.hour, 9);
  EXPECT_EQ(d.minute, 5);
  EXPECT_EQ(d.second, 7);
  // Friday 5 January 1996.
  DateTime f = Now(std::string("820800000"));
  EXPECT_EQ(f.year, 1996);
  EXPECT_EQ(f.month, 1);
  EXPECT_EQ(f.day, 5);
  EXPECT_EQ(f.weekday, 5);
}

}  // namespace
}  // namespace glymix
