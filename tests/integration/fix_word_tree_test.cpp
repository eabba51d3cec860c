// The real of a fix_word made straight from its digits is the real of its
// text (tftopl's, read back by ReadDecimal), to the last bit, for every
// word of every TFM file of the installed TeX tree: each is taken as a
// fix_word, so that the dimensions, kerns, parameters and design sizes of
// all of them are among those compared. Without kpsewhich or a tree with
// TFM files the test skips.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/number_format.h"
#include "fontformat/fix_word_text.h"
#include "tex_tools.h"

namespace fs = std::filesystem;

namespace glymix_it {
namespace {

using glymix::tfm::FixWord;

// The fonts/tfm folders of every tree TeX searches ($TEXMF), the
// distribution's and the system's alike.
std::vector<fs::path> TfmFolders() {
  std::vector<fs::path> folders;
  if (!HaveTool("kpsewhich")) return folders;
  const fs::path dir = MakeTempDir("glymix-fixword");
  const std::string trees = RunTool(dir, {"kpsewhich", "-expand-path=$TEXMF"}).out;
  std::error_code ec;
  fs::remove_all(dir, ec);
  std::string tree;
  for (const char c : trees + ":") {
    if (c != ':' && c != '\n' && c != '\r') {
      tree += c;
      continue;
    }
    if (!tree.empty() && fs::is_directory(fs::path(tree) / "fonts" / "tfm", ec))
      folders.push_back(fs::path(tree) / "fonts" / "tfm");
    tree.clear();
  }
  return folders;
}

long double ViaText(FixWord w) {
  glymix::tfm::FixWordChars room;
  const std::string_view text = glymix::tfm::WriteFixWordText(w, room);
  if (text.front() == '-') return -glymix::ReadDecimal(text.substr(1)).value;
  return glymix::ReadDecimal(text).value;
}

TEST(FixWordTree, EveryWordOfTheTreesTfmFilesGivesTheBitsOfItsText) {
  const std::vector<fs::path> folders = TfmFolders();
  if (folders.empty()) GTEST_SKIP() << "no TeX tree (kpsewhich and $TEXMF's fonts/tfm)";
  std::vector<FixWord> words;
  int files = 0;
  for (const fs::path& folder : folders) {
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder, ec)) {
      if (!e.is_regular_file() || e.path().extension() != ".tfm") continue;
      const std::string bytes = ReadFileBytes(e.path());
      ++files;
      // The words after the twelve lengths.
      for (std::size_t p = 24; p + 4 <= bytes.size(); p += 4) {
        const auto b = [&](std::size_t k) {
          return static_cast<uint32_t>(static_cast<uint8_t>(bytes[p + k]));
        };
        words.push_back(static_cast<FixWord>(b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3)));
      }
    }
  }
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  std::cerr << "compared " << words.size() << " distinct words of " << files << " TFM files\n";
  ASSERT_GT(files, 0);
  int failures = 0;
  for (const FixWord w : words) {
    const long double direct = glymix::tfm::FixWordTextReal(w);
    const long double text = ViaText(w);
    if (std::memcmp(&direct, &text, 10) != 0) {
      ADD_FAILURE() << "fix_word " << w << " (" << glymix::tfm::FixWordText(w) << ")";
      if (++failures == 10) break;
    }
  }
}

}  // namespace
}  // namespace glymix_it
