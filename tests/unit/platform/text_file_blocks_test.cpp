// Input read in blocks: lines that cross a block boundary, a CR LF split
// between two blocks, lines longer than a block, and a file moved while it
// is being read (the source stack moves its entries).

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/text_file.h"
#include "unit/test_context.h"

namespace glymix {
namespace {

using testing::TempDir;

TEST(BlockReading, LinesAcrossBlockBoundariesComeBackWhole) {
  TempDir dir;
  const std::string first(65535, 'a');    // its CR ends the first block
  const std::string second(140000, 'b');  // longer than two blocks
  const std::string third(122141, 'c');   // its LF is the last byte of a block
  dir.Write("big.pl", first + "\r\n" + second + "\n" + third + "\n\r\nlast");
  TextInputFile f;
  ASSERT_TRUE(f.Open("BIG.PL"));
  std::string line;
  ASSERT_TRUE(f.ReadLine(line));
  EXPECT_EQ(line, first);
  ASSERT_TRUE(f.ReadLine(line));
  EXPECT_EQ(line, second);
  ASSERT_TRUE(f.ReadLine(line));
  EXPECT_EQ(line, third);
  ASSERT_TRUE(f.ReadLine(line));
  EXPECT_EQ(line, "");
  EXPECT_FALSE(f.AtEnd());
  ASSERT_TRUE(f.ReadLine(line));
  EXPECT_EQ(line, "last");
  EXPECT_TRUE(f.AtEnd());
  EXPECT_FALSE(f.ReadLine(line));
}

TEST(BlockReading, AMovedFileReadsOnWhereItStood) {
  TempDir dir;
  dir.Write("a.pl", "one\ntwo\nthree\n");
  TextInputFile f;
  ASSERT_TRUE(f.Open("A.PL"));
  std::string line;
  ASSERT_TRUE(f.ReadLine(line));
  EXPECT_EQ(line, "one");
  TextInputFile g(std::move(f));
  EXPECT_TRUE(f.AtEnd());
  ASSERT_TRUE(g.ReadLine(line));
  EXPECT_EQ(line, "two");
  TextInputFile h;
  h = std::move(g);
  EXPECT_FALSE(g.ReadLine(line));
  ASSERT_TRUE(h.ReadLine(line));
  EXPECT_EQ(line, "three");
  EXPECT_TRUE(h.AtEnd());
}

TEST(BlockReading, AnEmptyFileHasNoLine) {
  TempDir dir;
  dir.Write("e.pl", "");
  TextInputFile f;
  ASSERT_TRUE(f.Open("E.PL"));
  EXPECT_TRUE(f.AtEnd());
  std::string line = "x";
  EXPECT_FALSE(f.ReadLine(line));
  EXPECT_EQ(line, "");
}

}  // namespace
}  // namespace glymix
