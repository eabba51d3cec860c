// Every VPL of the golden runs (those glymix is expected to write, and
// those a case starts from), compiled by vptovf and by the compiler.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "vptovf_run.h"

namespace fs = std::filesystem;

namespace glymix_vptovf {
namespace {

std::vector<fs::path> GoldenVpls() {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(GLYMIX_GOLDEN_DIR)) {
    std::string ext = e.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (e.is_regular_file() && ext == ".vpl") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(VptovfGoldenVpls, CompileAsVptovfDoes) {
  if (!HaveVptovf()) GTEST_SKIP() << "vptovf is not installed";
  const std::vector<fs::path> files = GoldenVpls();
  ASSERT_GE(files.size(), 20u) << "the golden VPLs are not where they were";
  for (const fs::path& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(CompareWithVptovf(text.str()), "") << f;
  }
}

}  // namespace
}  // namespace glymix_vptovf
