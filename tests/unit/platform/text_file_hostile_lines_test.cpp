// The host layer under hostile names and lines: a line far longer than
// anything kept, CR at the edge of what is kept, and names with a NUL.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/host_path.h"
#include "platform/text_file.h"
#include "unit/test_context.h"

namespace glymix {
namespace {

using testing::TempDir;

std::vector<std::string> ReadAll(const std::string& name, std::size_t keep) {
  TextInputFile f;
  EXPECT_TRUE(f.Open(name));
  std::vector<std::string> lines;
  for (std::string line; f.ReadLine(line, keep);) lines.push_back(line);
  return lines;
}

TEST(HostileLines, KeepsOnlyTheFirstCharactersOfAHugeLine) {
  TempDir dir;
  // 10 MB on one line, then a short one.
  dir.Write("BIG.TBF", std::string(10'000'000, 'x') + "y\r\nnext\r\n");
  const std::vector<std::string> lines = ReadAll("BIG.TBF", 255);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(255, 'x'));
  EXPECT_LT(lines[0].capacity(), 100'000u);
  EXPECT_EQ(lines[1], "next");
}

TEST(HostileLines, CrAtTheEdgeOfWhatIsKept) {
  TempDir dir;
  const std::string a(4, 'a');
  // Lines of 3, 4 and 5 characters before CR LF, kept to 4; a CR that is
  // part of a longer line's text stays a character of it.
  dir.Write("E.TBF", a.substr(0, 3) + "\r\n" + a + "\r\n" + a + "b\r\n" + "ab\rc\n" + "end\r");
  EXPECT_EQ(ReadAll("E.TBF", 4),
            (std::vector<std::string>{"aaa", "aaaa", "aaaa", "ab\rc", "end"}));
  // Without a limit the lines are whole.
  EXPECT_EQ(ReadAll("E.TBF", std::string::npos),
            (std::vector<std::string>{"aaa", "aaaa", "aaaab", "ab\rc", "end"}));
}

TEST(HostNames, ANameWithANulNamesNoFile) {
  TempDir dir;
  dir.Write("A", "not this one\n");
  const std::string name("A\0B.TBF", 7);
  EXPECT_EQ(ResolveInputPath(name), "");
  EXPECT_FALSE(CanOpenForReading(name));
  TextInputFile in;
  EXPECT_FALSE(in.Open(name));

  TextOutputFile out;
  EXPECT_FALSE(out.Create(name));
  // Nothing was made or replaced: only the file written above is there.
  std::vector<std::string> entries;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    entries.push_back(e.path().filename().string());
  EXPECT_EQ(entries, std::vector<std::string>{"A"});
}

}  // namespace
}  // namespace glymix
