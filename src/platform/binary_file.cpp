#include "platform/binary_file.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <sys/stat.h>

#include "platform/host_path.h"

namespace glymix {
namespace {

// unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

FileHandle OpenForReading(const std::string& dosName) {
  const std::string path = ResolveInputPath(dosName);
  if (path.empty()) return nullptr;
  return FileHandle(std::fopen(path.c_str(), "rb"));
}

// Reads up to limit bytes; false on a read error. A regular file is read
// in one piece of its size and a byte more, which tells that it ended (or
// grew meanwhile); anything else block by block.
template <class Bytes>
bool ReadUpTo(std::FILE* f, std::size_t limit, Bytes& bytes) {
  bytes.clear();
  constexpr std::size_t kBlock = 65536;
  std::size_t block = kBlock;
  struct stat st;
  if (::fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0)
    block = static_cast<std::size_t>(st.st_size) + 1;
  while (bytes.size() < limit) {
    const std::size_t want = std::min(block, limit - bytes.size());
    const std::size_t old = bytes.size();
    bytes.resize(old + want);
    const std::size_t got = std::fread(bytes.data() + old, 1, want, f);
    bytes.resize(old + got);
    if (got < want) return std::ferror(f) == 0;
    block = kBlock;
  }
  return true;
}

template <class Bytes>
BinaryRead ReadWhole(const std::string& dosName, std::size_t maxBytes, Bytes& bytes) {
  FileHandle f = OpenForReading(dosName);
  if (!f) return BinaryRead::Failed;
  // One byte more than allowed tells a file that is too big.
  if (!ReadUpTo(f.get(), maxBytes + 1, bytes)) return BinaryRead::Failed;
  if (bytes.size() > maxBytes) {
    bytes.clear();
    return BinaryRead::TooBig;
  }
  return BinaryRead::Ok;
}

}  // namespace

BinaryRead ReadBinaryFile(const std::string& dosName, std::size_t maxBytes,
                          std::vector<uint8_t>& bytes) {
  return ReadWhole(dosName, maxBytes, bytes);
}

BinaryRead ReadBinaryFile(const std::string& dosName, std::size_t maxBytes, FileBytes& bytes) {
  return ReadWhole(dosName, maxBytes, bytes);
}

std::vector<uint8_t> ReadFileHead(const std::string& dosName, std::size_t count) {
  std::vector<uint8_t> bytes;
  FileHandle f = OpenForReading(dosName);
  if (!f || !ReadUpTo(f.get(), count, bytes)) bytes.clear();
  return bytes;
}

bool ReadHostFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  FileHandle f(std::fopen(path.c_str(), "rb"));
  return f && ReadUpTo(f.get(), bytes.max_size(), bytes);
}

}  // namespace glymix
