// The property lists of TeX Live's real fonts (tftopl's PL is a VPL
// without MAP lists) compiled by vptovf and by the compiler: real
// ligature/kern programs with boundary characters and long-distance
// labels, extensible recipes and charlists, parameters and headers. A few
// fonts by default; every TFM file of the TeX Live tree with
// GLYMIX_VPL_ALL_FONTS=1.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "vptovf_run.h"

namespace fs = std::filesystem;

namespace glymix_vptovf {
namespace {

std::vector<std::string> FontFiles() {
  const char* const names[] = {"cmr10", "cmti10", "cmmi10", "cmsy10", "cmex10", "cmtt10", "cmbx12", "ecrm1000",
                               "ecti1000", "logo10"};
  std::vector<std::string> files;
  for (const char* n : names) {
    std::string f = FindTfm(n);
    if (!f.empty()) files.push_back(f);
  }
  const char* all = std::getenv("GLYMIX_VPL_ALL_FONTS");
  if (all != nullptr && std::string(all) == "1" && !files.empty()) {
    // Everything under the "fonts/tfm" directory that holds cmr10.tfm.
    fs::path root = fs::path(files.front());
    while (root.has_parent_path() && root.filename() != "tfm") root = root.parent_path();
    files.clear();
    for (const auto& e : fs::recursive_directory_iterator(root))
      if (e.is_regular_file() && e.path().extension() == ".tfm") files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
  }
  return files;
}

TEST(VptovfRealFonts, CompileAsVptovfDoes) {
  if (!HaveVptovf() || !HaveTool("tftopl") || !HaveTool("kpsewhich"))
    GTEST_SKIP() << "vptovf, tftopl or kpsewhich is not installed";
  const std::vector<std::string> files = FontFiles();
  if (files.empty()) GTEST_SKIP() << "TeX Live's fonts are not installed";
  for (const std::string& f : files) {
    const std::string pl = RunTftopl(f);
    ASSERT_FALSE(pl.empty()) << "tftopl " << f;
    EXPECT_EQ(CompareWithVptovf(pl), "") << f;
  }
}

}  // namespace
}  // namespace glymix_vptovf
