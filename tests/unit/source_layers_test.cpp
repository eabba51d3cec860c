// The folders of src/ depend one way: a file includes headers of its own
// folder or of a folder in a lower layer, never of a peer or of a higher
// one, so there is no cycle. The run sequence (driver/) is included only
// by main.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The layer of each folder of src/, as the build has them
// (GLYMIX_LAYER_TABLE: "base=0 model=1 ..."); "" is src/ itself
// (main.cpp), above them all.
std::map<std::string, int> Layers() {
  std::map<std::string, int> layers;
  std::istringstream table(GLYMIX_LAYER_TABLE);
  int top = 0;
  for (std::string entry; table >> entry;) {
    const std::size_t eq = entry.find('=');
    const int layer = std::stoi(entry.substr(eq + 1));
    layers[entry.substr(0, eq)] = layer;
    top = std::max(top, layer);
  }
  layers[""] = top + 1;
  return layers;
}

const std::map<std::string, int> kLayers = Layers();

struct Include {
  std::string file;    // relative to src/
  std::string folder;  // of the included header
};

std::vector<Include> IncludesOf(const fs::path& root, const fs::path& file) {
  static const std::regex kInclude(R"re(^\s*#\s*include\s+"([a-z_]+)/[^"]+")re");
  std::vector<Include> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_search(line, m, kInclude))
      out.push_back({fs::relative(file, root).string(), m[1].str()});
  }
  return out;
}

std::string FolderOf(const std::string& relative) {
  const std::size_t slash = relative.find('/');
  return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}

TEST(SourceLayers, EveryIncludeGoesToTheOwnFolderOrALowerLayer) {
  const fs::path root = GLYMIX_SOURCE_DIR;
  int files = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    ++files;
    for (const Include& inc : IncludesOf(root, e.path())) {
      const std::string from = FolderOf(inc.file);
      ASSERT_TRUE(kLayers.count(from)) << "folder of " << inc.file << " has no layer";
      ASSERT_TRUE(kLayers.count(inc.folder)) << inc.file << " includes unknown " << inc.folder;
      if (inc.folder == from) continue;
      EXPECT_LT(kLayers.at(inc.folder), kLayers.at(from))
          << inc.file << " includes " << inc.folder << "/, which is not below " << from << "/";
    }
  }
  EXPECT_GT(files, 50);
}

// The build gives each folder only the include roots it may use; a path
// relative to the including file ("../engine/x.h") would pass by them.
TEST(SourceLayers, NoIncludeClimbsOutOfItsFolder) {
  static const std::regex kRelative(R"re(^\s*#\s*include\s+"\.\.?/)re");
  const fs::path root = GLYMIX_SOURCE_DIR;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path());
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      EXPECT_FALSE(std::regex_search(line, kRelative))
          << fs::relative(e.path(), root).string() << ":" << number << ": " << line;
    }
  }
}

}  // namespace
