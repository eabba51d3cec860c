/*
 * Writes a test's input file byte for byte inside the temporary directory, making any missing
 * parent directories first.
 */
#include "test_context.h"

#include <fstream>

namespace glymix::testing {

void TempDir::Write(const std::string& name, const std::string& text) const {
  std::filesystem::path p = path_ / name;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << text;
}

}  // namespace glymix::testing
