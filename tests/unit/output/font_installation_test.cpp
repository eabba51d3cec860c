// The user's tree as TEXMFHOME names it, and an installation over an
// earlier one: the files are replaced and nothing of the attempt is left.

#include "output/font_installation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/test_files.h"
#include "unit/test_context.h"

namespace glymix {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;

// TEXMFHOME set for the time of a test (kpathsea reads the environment
// at each lookup).
class TexmfHome {
 public:
  explicit TexmfHome(const std::string& value) { ::setenv("TEXMFHOME", value.c_str(), 1); }
  ~TexmfHome() { ::unsetenv("TEXMFHOME"); }
};

TEST(FontInstallation, TheTreeIsOneFolder) {
  const struct {
    const char* value;
    const char* root;
    bool error;
  } cases[] = {
      {"/home/me/texmf", "/home/me/texmf", false},
      {"/home/me/texmf/", "/home/me/texmf", false},
      {"!!/home/me/texmf", "/home/me/texmf", false},  // searched by its ls-R only
      {"{/a,/b}", "", true},
      {"/a:/b", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    TexmfHome home(c.value);
    const UserTexTree tree = FindUserTexTree();
    EXPECT_EQ(tree.root, c.root);
    EXPECT_EQ(!tree.error.empty(), c.error) << tree.error;
  }
}

TEST(FontInstallation, ANewVersionReplacesTheInstalledFilesAndLeavesNothingElse) {
  testing::TempDir dir;
  const std::string root = (dir.path() / "texmf").string();
  dir.Write("texmf/fonts/vf/glymix/x.vf", "old vf");
  dir.Write("texmf/fonts/tfm/glymix/x.tfm", "old tfm");
  dir.Write("x.vf", "new vf");
  dir.Write("x.tfm", "new tfm");
  testing::TestContext t;
  FontToInstall font;
  font.vf = "x.vf";
  font.tfm = "x.tfm";
  font.fontName = "x";
  ASSERT_TRUE(InstallFont(t.ctx.report, root, font, DateTime{}));
  EXPECT_EQ(ReadFileBytes(root + "/fonts/vf/glymix/x.vf"), "new vf");
  EXPECT_EQ(ReadFileBytes(root + "/fonts/tfm/glymix/x.tfm"), "new tfm");
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(root)) files += e.is_regular_file();
  EXPECT_EQ(files, 2);
  EXPECT_EQ(t.ConsoleLines(),
            (std::vector<std::string>{
                "File x.vf is installed as " + root + "/fonts/vf/glymix/x.vf",
                "File x.tfm is installed as " + root + "/fonts/tfm/glymix/x.tfm",
                "In a TeX document: \\font\\glymixfont=x \\glymixfont"}));
  EXPECT_FALSE(t.ctx.state.errorFlag);

  // A source that is gone: a severe error, the installed files as they were.
  testing::TestContext again;
  font.tfm = "gone.tfm";
  EXPECT_FALSE(InstallFont(again.ctx.report, root, font, DateTime{}));
  EXPECT_TRUE(again.ctx.state.severeError);
  EXPECT_EQ(ReadFileBytes(root + "/fonts/tfm/glymix/x.tfm"), "new tfm");
}

}  // namespace
}  // namespace glymix
