// An output that replaces a file: the old file keeps a second name until
// the new one is in place, and that name is removed beside the run.

#include "platform/replaced_file_removal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "support/test_files.h"
#include "unit/test_context.h"

namespace glymix {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::TempDir;

std::vector<std::string> Entries(const fs::path& dir) { return testing::DirectoryEntries(dir); }

void WriteOutput(ReplacedFileRemoval& removal, const std::string& name, const std::string& line) {
  TextOutputFile f;
  ASSERT_TRUE(f.Create(name, &removal));
  f.WriteLine(line);
  f.Close();
}

TEST(ReplacedFileRemoval, TheOldFileIsReplacedAndItsSecondNameGoes) {
  TempDir dir;
  dir.Write("OLD.VPL", "old\r\n");
  dir.Write("KEPT.VPL", "kept\r\n");
  // The user's own second name of a file keeps it, as it did before.
  fs::create_hard_link(dir.path() / "KEPT.VPL", dir.path() / "user-link");
  {
    ReplacedFileRemoval removal;
    WriteOutput(removal, "OLD.VPL", "new");
    WriteOutput(removal, "KEPT.VPL", "new");
    WriteOutput(removal, "FRESH.VPL", "new");  // nothing to replace
    // The new files are in place at once, whatever the workers do.
    EXPECT_EQ(ReadFileBytes(dir.path() / "OLD.VPL"), "new\r\n");
    EXPECT_EQ(ReadFileBytes(dir.path() / "FRESH.VPL"), "new\r\n");
    removal.Wait();
    EXPECT_EQ(Entries(dir.path()),
              (std::vector<std::string>{"FRESH.VPL", "KEPT.VPL", "OLD.VPL", "user-link"}));
  }
  EXPECT_EQ(ReadFileBytes(dir.path() / "KEPT.VPL"), "new\r\n");
  EXPECT_EQ(ReadFileBytes(dir.path() / "user-link"), "kept\r\n");
  struct stat st {};
  ASSERT_EQ(::stat((dir.path() / "user-link").c_str(), &st), 0);
  EXPECT_EQ(st.st_nlink, 1u);
}

TEST(ReplacedFileRemoval, ASymbolicLinkIsReplacedAsItselfAndWhatItNamesStays) {
  TempDir dir;
  dir.Write("victim", "the user's\n");
  fs::create_symlink(dir.path() / "victim", dir.path() / "OUT.VPL");
  {
    ReplacedFileRemoval removal;
    WriteOutput(removal, "OUT.VPL", "new");
  }  // waits for the removals
  EXPECT_FALSE(fs::is_symlink(dir.path() / "OUT.VPL"));
  EXPECT_EQ(ReadFileBytes(dir.path() / "OUT.VPL"), "new\r\n");
  EXPECT_EQ(ReadFileBytes(dir.path() / "victim"), "the user's\n");
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"OUT.VPL", "victim"}));
}

TEST(ReplacedFileRemoval, NoFileNoSecondNameAndAFailedRenameKeepsTheTarget) {
  TempDir dir;
  ReplacedFileRemoval removal;
  EXPECT_EQ(removal.KeepAside((dir.path() / "none").string()), "");
  // A directory cannot be linked (nor replaced by a file): it stays as it is.
  fs::create_directory(dir.path() / "OUT.VPL");
  TextOutputFile f;
  ASSERT_TRUE(f.Create("OUT.VPL", &removal));
  f.WriteLine("new");
  EXPECT_ANY_THROW(f.Close());
  removal.Wait();
  EXPECT_TRUE(fs::is_directory(dir.path() / "OUT.VPL"));
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"OUT.VPL"}));
}

}  // namespace
}  // namespace glymix
