// The benchmark's floor: what any run that makes a virtual font of these
// fonts must do at least. It starts as glymix starts (the same libraries),
// finds each font named on the command line through TeX's file search as
// a TFM file and reads it whole, as glymix does, and writes nothing.
//
//   read_floor NAME...   exit status 0 when every font was found and read

#include <cstdio>
#include <string>
#include <vector>

#include "base/limits.h"
#include "platform/binary_file.h"
#include "platform/tex_file_search.h"

int main(int argc, char** argv) {
  using namespace glymix;
  std::size_t total = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string path = FindTexFile(std::string(argv[i]) + ".tfm", TexFileFormat::Tfm);
    std::vector<uint8_t> bytes;
    if (path.empty() || ReadBinaryFile(path, kMaxTfmFileBytes, bytes) != BinaryRead::Ok) {
      std::fprintf(stderr, "read_floor: cannot read %s.tfm\n", argv[i]);
      return 1;
    }
    total += bytes.size();
  }
  return total > 0 ? 0 : 1;
}
