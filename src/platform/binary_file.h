#pragma once
// Binary input files, read whole into memory (font metric files are small).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace glymix {

enum class BinaryRead { Ok, TooBig, Failed };

// Reads the DOS-style name (case-blind lookup) into bytes; a file of more
// than maxBytes bytes is not read (TooBig).
BinaryRead ReadBinaryFile(const std::string& dosName, std::size_t maxBytes,
                          std::vector<uint8_t>& bytes);

// The first count bytes of the file, or fewer when it is shorter; empty
// when it cannot be read.
std::vector<uint8_t> ReadFileHead(const std::string& dosName, std::size_t count);

// The bytes of the file at the host path `path` as they are (no lookup of
// the name); false when it cannot be opened or read.
bool ReadHostFile(const std::string& path, std::string& bytes);

}  // namespace glymix
