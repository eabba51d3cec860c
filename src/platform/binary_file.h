#pragma once
// Binary input files, read whole into memory (font metric files are small).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace glymix {

enum class BinaryRead { Ok, TooBig, Failed };

// An allocator whose resize leaves new bytes as they are: a buffer that a
// read fills at once need not be cleared first (for a TFM reader, clearing
// cost about as much as the read).
template <class T>
struct FillLaterAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = FillLaterAllocator<U>;
  };
  FillLaterAllocator() = default;
  template <class U>
  FillLaterAllocator(const FillLaterAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;  // default-initialised: left as it is
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
using FileBytes = std::vector<uint8_t, FillLaterAllocator<uint8_t>>;

// Reads the DOS-style name (case-blind lookup) into bytes; a file of more
// than maxBytes bytes is not read (TooBig).
BinaryRead ReadBinaryFile(const std::string& dosName, std::size_t maxBytes,
                          std::vector<uint8_t>& bytes);
BinaryRead ReadBinaryFile(const std::string& dosName, std::size_t maxBytes, FileBytes& bytes);

// The first count bytes of the file, or fewer when it is shorter; empty
// when it cannot be read.
std::vector<uint8_t> ReadFileHead(const std::string& dosName, std::size_t count);

// The bytes of the file at the host path `path` as they are (no lookup of
// the name); false when it cannot be opened or read.
bool ReadHostFile(const std::string& path, std::string& bytes);

}  // namespace glymix
