// Files replaced together: all take their places, or every target stays
// (or stays absent) as it was, and no file of the attempt is left behind.

#include "platform/file_group_replacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/test_files.h"
#include "unit/test_context.h"

namespace glymix {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;

std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    names.push_back(fs::relative(e.path(), dir).string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileGroupReplacement, PutsEveryFileInPlaceOnCommit) {
  testing::TempDir dir;
  dir.Write("b.tfm", "old tfm");
  fs::permissions("b.tfm", fs::perms::owner_read | fs::perms::owner_write);
  {
    FileGroupReplacement group;
    ASSERT_TRUE(group.Add("a.vf", "new vf"));
    ASSERT_TRUE(group.Add("b.tfm", "new tfm"));
    EXPECT_EQ(ReadFileBytes("b.tfm"), "old tfm");  // nothing changes before the commit
    EXPECT_FALSE(fs::exists("a.vf"));
    ASSERT_TRUE(group.Commit()) << group.error();
  }
  EXPECT_EQ(ReadFileBytes("a.vf"), "new vf");
  EXPECT_EQ(ReadFileBytes("b.tfm"), "new tfm");
  // The new file takes the permission bits of the one it replaced.
  EXPECT_EQ(fs::status("b.tfm").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"a.vf", "b.tfm"}));
}

TEST(FileGroupReplacement, AFailedRenameGivesTheEarlierTargetsBack) {
  testing::TempDir dir;
  dir.Write("a.vf", "old vf");
  const fs::perms oldBits = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions("a.vf", oldBits);
  {
    FileGroupReplacement group;
    ASSERT_TRUE(group.Add("a.vf", "new vf"));
    ASSERT_TRUE(group.Add("b.tfm", "new tfm"));
    ASSERT_TRUE(group.Add("c.fd", "new fd"));
    // c.fd becomes a folder with a file in it before the commit: its
    // rename fails after those of a.vf and b.tfm.
    dir.Write("c.fd/inside", "x");
    EXPECT_FALSE(group.Commit());
    EXPECT_NE(group.error().find("c.fd"), std::string::npos) << group.error();
  }
  EXPECT_EQ(ReadFileBytes("a.vf"), "old vf");
  EXPECT_EQ(fs::status("a.vf").permissions() & fs::perms::all, oldBits);  // its bits as well
  EXPECT_FALSE(fs::exists("b.tfm"));
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"a.vf", "c.fd", "c.fd/inside"}));
}

TEST(FileGroupReplacement, ATargetThatIsNoFileIsRefusedAndNothingIsLeft) {
  testing::TempDir dir;
  fs::create_directory("d.vf");
  fs::create_symlink("elsewhere", "e.vf");
  {
    FileGroupReplacement group;
    ASSERT_TRUE(group.Add("a.vf", "new"));
    EXPECT_FALSE(group.Add("d.vf", "new"));
    EXPECT_FALSE(group.Add("e.vf", "new"));
    EXPECT_FALSE(group.Add("nofolder/x.vf", "new"));
  }  // dropped without a commit
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"d.vf", "e.vf"}));
}

}  // namespace
}  // namespace glymix
