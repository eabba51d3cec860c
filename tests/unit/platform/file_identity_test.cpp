// Names compared by the file they stand for.

#include "platform/file_identity.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "unit/test_context.h"

namespace glymix {
namespace {

TEST(FileIdentity, NamesOfOneFileAndNamesOfNone) {
  testing::TempDir dir;
  std::filesystem::create_directory("sub");
  std::ofstream("a.tfm") << "x";
  std::ofstream("b.tfm") << "x";
  std::filesystem::create_symlink("sub", "link");
  std::filesystem::create_hard_link("a.tfm", "sub/hard.tfm");

  // Existing files: by inode, through "..", a linked folder or a hard link.
  EXPECT_TRUE(FileIdentity::Of("a.tfm").SameFile(FileIdentity::Of("sub/../a.tfm")));
  EXPECT_TRUE(FileIdentity::Of("a.tfm").SameFile(FileIdentity::Of("link/hard.tfm")));
  EXPECT_FALSE(FileIdentity::Of("a.tfm").SameFile(FileIdentity::Of("b.tfm")));
  // Names that find no file: by the path they would make.
  EXPECT_TRUE(FileIdentity::Of("new.vpl").SameFile(FileIdentity::Of("sub/../new.vpl")));
  EXPECT_TRUE(FileIdentity::Of("sub/new.vpl").SameFile(FileIdentity::Of("link/new.vpl")));
  EXPECT_FALSE(FileIdentity::Of("new.vpl").SameFile(FileIdentity::Of("sub/new.vpl")));
  // A file and a name that finds none are two.
  EXPECT_FALSE(FileIdentity::Of("a.tfm").SameFile(FileIdentity::Of("new.vpl")));
  EXPECT_FALSE(FileIdentity::Of("new.vpl").SameFile(FileIdentity::Of("a.tfm")));
}

}  // namespace
}  // namespace glymix
