// Binary files read whole: every byte as it stands, for files shorter and
// longer than one read block, the size limit to the byte, and the head of
// a file; both kinds of buffer alike; host files by their path, also those
// whose size the system does not tell.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/binary_file.h"
#include "unit/test_context.h"

namespace glymix {
namespace {

using testing::TempDir;

// Bytes that differ from place to place, so that a block read twice or
// left out shows.
std::string Pattern(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return s;
}

template <class Bytes>
std::string Text(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

template <class Bytes>
void ExpectReadsWhole(const std::string& name, const std::string& content, std::size_t max) {
  Bytes bytes(3, 1);  // what was there before is gone
  ASSERT_EQ(ReadBinaryFile(name, max, bytes), BinaryRead::Ok) << name;
  EXPECT_EQ(bytes.size(), content.size()) << name;
  EXPECT_TRUE(Text(bytes) == content) << name;
}

TEST(BinaryFile, ReadsEveryByteOfFilesOfAnySizeUpToTheLimit) {
  TempDir dir;
  // Empty, one byte, a TFM's size, one read block and around it, several.
  for (const std::size_t n : {0u, 1u, 18020u, 65535u, 65536u, 65537u, 300001u}) {
    SCOPED_TRACE("size " + std::to_string(n));
    const std::string content = Pattern(n);
    dir.Write("F.BIN", content);
    ExpectReadsWhole<std::vector<uint8_t>>("F.BIN", content, 1 << 20);
    ExpectReadsWhole<FileBytes>("f.bin", content, 1 << 20);  // found case-blind
    // Exactly at the limit is still read; a byte more is too big.
    ExpectReadsWhole<FileBytes>("F.BIN", content, n);
    if (n > 0) {
      FileBytes bytes;
      EXPECT_EQ(ReadBinaryFile("F.BIN", n - 1, bytes), BinaryRead::TooBig);
      EXPECT_TRUE(bytes.empty());
      std::vector<uint8_t> plain;
      EXPECT_EQ(ReadBinaryFile("F.BIN", n - 1, plain), BinaryRead::TooBig);
      EXPECT_TRUE(plain.empty());
    }
  }
}

TEST(BinaryFile, AMissingFileIsNotRead) {
  TempDir dir;
  FileBytes bytes;
  EXPECT_EQ(ReadBinaryFile("NONE.BIN", 100, bytes), BinaryRead::Failed);
  std::vector<uint8_t> plain;
  EXPECT_EQ(ReadBinaryFile("NONE.BIN", 100, plain), BinaryRead::Failed);
  EXPECT_TRUE(ReadFileHead("NONE.BIN", 24).empty());
}

TEST(BinaryFile, TheHeadIsTheFirstBytesOrTheWholeShorterFile) {
  TempDir dir;
  const std::string content = Pattern(100000);
  dir.Write("H.BIN", content);
  EXPECT_TRUE(Text(ReadFileHead("H.BIN", 24)) == content.substr(0, 24));
  EXPECT_TRUE(Text(ReadFileHead("H.BIN", 70000)) == content.substr(0, 70000));
  dir.Write("S.BIN", content.substr(0, 10));
  EXPECT_TRUE(Text(ReadFileHead("S.BIN", 24)) == content.substr(0, 10));
}

TEST(BinaryFile, HostFilesAreReadWholeByTheirPath) {
  TempDir dir;
  for (const std::size_t n : {0u, 5u, 65536u, 200003u}) {
    SCOPED_TRACE("size " + std::to_string(n));
    const std::string content = Pattern(n);
    dir.Write("Host.bin", content);
    std::string bytes = "left over";
    ASSERT_TRUE(ReadHostFile((dir.path() / "Host.bin").string(), bytes));
    EXPECT_TRUE(bytes == content);
  }
  std::string bytes;
  EXPECT_FALSE(ReadHostFile((dir.path() / "host.bin").string(), bytes));  // no case-blind lookup
  EXPECT_FALSE(ReadHostFile(dir.path().string(), bytes));                 // a folder
  EXPECT_TRUE(bytes.empty());
}

TEST(BinaryFile, AFileThatStatesNoSizeIsReadToItsEnd) {
  // The kernel's files say they have no bytes and have some.
  const std::string path = "/proc/self/maps";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << path;
  std::string bytes;
  ASSERT_TRUE(ReadHostFile(path, bytes));
  std::ifstream in(path, std::ios::binary);
  const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The process's own map may change a little between the two reads.
  EXPECT_GT(bytes.size(), 0u);
  EXPECT_EQ(bytes.substr(0, 40), expected.substr(0, 40));
}

}  // namespace
}  // namespace glymix
