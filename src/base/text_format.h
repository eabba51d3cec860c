#pragma once
// Words and file names: the tokenizer of every value text and the DOS
// file-name splitting and joining that all file names go through.

#include <string>

#include "base/limits.h"

namespace glymix {


// The text cut to at most `limit` characters.
std::string Cut(const std::string& text, std::size_t limit = kMaxText);
std::string TrimBlanks(const std::string& text);
// a..z to A..Z; every other byte unchanged.
std::string UpperCase(const std::string& text);
// a..z and A..Z folded the other way.
std::string LowerCase(const std::string& text);
// Removes the first blank-separated word (and the blanks after it) from
// `text` and returns it.
std::string NextWord(std::string& text);
// True for an empty text or a single blank.
bool IsEmptyOrBlank(const std::string& text);

struct FileNameParts {
  std::string directory;  // up to 67
  std::string name;       // up to 8
  std::string extension;  // up to 4, with its point
};

// ":" , "\" and "/" end the directory part; "." starts the extension.
FileNameParts SplitFileName(const std::string& path);
// The file name with the directory in front when it has none of its own.
std::string JoinPath(const std::string& directory, const std::string& file);

}  // namespace glymix
