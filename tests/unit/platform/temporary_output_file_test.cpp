// The temporary file an output is written to before it replaces its
// target: made exclusively under a random name, never through a symbolic
// link, with the permissions the umask gives, and gone when writing fails.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/output_failure.h"
#include "platform/text_file.h"
#include "unit/test_context.h"
#include "support/test_files.h"

namespace glymix {
namespace {

namespace fs = std::filesystem;
using testing::FileSizeLimit;
using testing::TempDir;

const std::string kVictim = "a file of the user's\n";

using testing::ReadFileBytes;

std::vector<std::string> Entries(const fs::path& dir) { return testing::DirectoryEntries(dir); }

// The entries of `dir` that are not in `before`.
std::vector<std::string> NewEntries(const fs::path& dir, const std::vector<std::string>& before) {
  std::vector<std::string> fresh;
  for (const std::string& name : Entries(dir))
    if (std::find(before.begin(), before.end(), name) == before.end()) fresh.push_back(name);
  return fresh;
}

// Sets the umask while it lives.
class Umask {
 public:
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t old_;
};

mode_t Permissions(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

TEST(TemporaryOutputFile, ASymlinkUnderTheOldNamePatternIsNotFollowed) {
  TempDir dir;
  dir.Write("victim", kVictim);
  // The name earlier versions wrote to: the target, ".glymix-tmp-" and
  // the process number.
  const std::string planted = "OUT.VPL.glymix-tmp-" + std::to_string(::getpid());
  fs::create_symlink(dir.path() / "victim", dir.path() / planted);
  TextOutputFile f;
  ASSERT_TRUE(f.Create("OUT.VPL"));
  f.WriteLine("(FAMILY X)");
  f.Close();
  EXPECT_EQ(ReadFileBytes(dir.path() / "victim"), kVictim);
  EXPECT_EQ(ReadFileBytes(dir.path() / "OUT.VPL"), "(FAMILY X)\r\n");
  EXPECT_TRUE(fs::is_symlink(dir.path() / planted));
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"OUT.VPL", planted, "victim"}));
}

TEST(TemporaryOutputFile, ANameSeenInAnEarlierRunIsNotTakenAgain) {
  // One who watched the directory during a run plants a symlink under the
  // temporary name it saw, for the next run: that run takes another name.
  TempDir dir;
  dir.Write("victim", kVictim);
  std::set<std::string> seen;
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE(run);
    const std::vector<std::string> before = Entries(dir.path());
    TextOutputFile f;
    ASSERT_TRUE(f.Create("OUT.VPL"));
    f.WriteLine("run " + std::to_string(run));
    const std::vector<std::string> fresh = NewEntries(dir.path(), before);
    ASSERT_EQ(fresh.size(), 1u);
    const std::string temp = fresh[0];
    EXPECT_EQ(temp.rfind("OUT.VPL.glymix-", 0), 0u) << temp;
    EXPECT_EQ(temp.find(std::to_string(::getpid())), std::string::npos) << temp;
    EXPECT_TRUE(seen.insert(temp).second) << temp << " was taken before";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.path() / temp)));
    f.Close();
    fs::create_symlink(dir.path() / "victim", dir.path() / temp);
    EXPECT_EQ(ReadFileBytes(dir.path() / "OUT.VPL"), "run " + std::to_string(run) + "\r\n");
  }
  EXPECT_EQ(ReadFileBytes(dir.path() / "victim"), kVictim);
}

TEST(TemporaryOutputFile, TwoOpenFilesOfOneTargetHaveTheirOwnNames) {
  TempDir dir;
  TextOutputFile a, b;
  ASSERT_TRUE(a.Create("OUT.VPL"));
  ASSERT_TRUE(b.Create("OUT.VPL"));
  a.WriteLine("a");
  b.WriteLine("b");
  EXPECT_EQ(Entries(dir.path()).size(), 2u);
  a.Close();
  b.Close();  // the later one is what stays
  EXPECT_EQ(ReadFileBytes(dir.path() / "OUT.VPL"), "b\r\n");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"OUT.VPL"});
}

TEST(TemporaryOutputFile, ANewFileHasThePermissionsTheUmaskGivesAReplacedOneKeepsItsOwn) {
  struct Case {
    mode_t umask;
    mode_t expected;
  };
  for (const Case c : {Case{022, 0644}, Case{077, 0600}, Case{0, 0666}, Case{027, 0640}}) {
    SCOPED_TRACE(c.umask);
    TempDir dir;
    // An earlier file keeps the bits its user gave it, whatever the umask.
    dir.Write("OLD.VPL", "old\r\n");
    fs::permissions(dir.path() / "OLD.VPL", fs::perms::owner_read | fs::perms::owner_write);
    dir.Write("SHARED.VPL", "old\r\n");
    fs::permissions(dir.path() / "SHARED.VPL", fs::perms::owner_all | fs::perms::group_read |
                                                   fs::perms::group_write | fs::perms::others_read);
    Umask mask(c.umask);
    for (const auto& [name, expected] : {std::pair<const char*, mode_t>{"NEW.VPL", c.expected},
                                         {"OLD.VPL", 0600},
                                         {"SHARED.VPL", 0764}}) {
      TextOutputFile f;
      ASSERT_TRUE(f.Create(name));
      f.WriteLine("x");
      f.Close();
      EXPECT_EQ(Permissions(dir.path() / name), expected) << name;
    }
  }
}

TEST(TemporaryOutputFile, AWriteThatFailsPartWayLeavesOnlyTheEarlierFile) {
  TempDir dir;
  dir.Write("OUT.VPL", "old\r\n");
  TextOutputFile f;
  ASSERT_TRUE(f.Create("OUT.VPL"));
  {
    FileSizeLimit limit(4096);
    const std::string line(100, 'x');
    EXPECT_THROW(
        {
          for (int k = 0; k < 1000; ++k) f.WriteLine(line);
          f.Close();
        },
        OutputFailure);
  }
  EXPECT_EQ(ReadFileBytes(dir.path() / "OUT.VPL"), "old\r\n");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"OUT.VPL"});
}

}  // namespace
}  // namespace glymix
