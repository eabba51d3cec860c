#pragma once
// Files and lines for the tests of every kind: a test reads what a run
// wrote as bytes and compares it line by line.

#include <filesystem>
#include <string>
#include <vector>

namespace glymix::testing {

// The bytes of a file; empty when there is none or it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

// Writes `bytes` as the whole file, as they are.
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

// The names in a directory (files, links and folders), sorted.
std::vector<std::string> DirectoryEntries(const std::filesystem::path& dir);

// The lines of a text, each without its "\n" or "\r\n"; a last line
// without a line end counts.
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace glymix::testing
