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
  std::string directory;  // with its last "/", "\\" or ":"
  std::string name;
  std::string extension;  // with its point
};

// ":" , "\\" and "/" end the directory part; the last "." starts the
// extension. Nothing is cut: names keep every character.
FileNameParts SplitFileName(const std::string& path);

// The file beside `path` named as it is, with `suffix` in place of its
// extension: ("out/x.vpl", ".vf") gives "out/x.vf".
std::string FileBeside(const std::string& path, const std::string& suffix);
// The file name with the directory in front when it has none of its own,
// joined by "/".
std::string JoinPath(const std::string& directory, const std::string& file);
// A default extension in the case of the name it is given to: lower case
// for a name with lower-case letters and no upper-case ones ("romital"
// gets ".tbf"), upper case for any other ("T" gets ".TBF").
std::string ExtensionInCaseOf(const std::string& name, const std::string& extension);

// The name of an output file: directory, name and extension from `given`,
// with defaultOutputDir, "NONAME" and `defaultExtension` (in the case of
// the name) for what is missing.
std::string OutputFileName(const std::string& given, const std::string& defaultOutputDir,
                           const std::string& defaultExtension);

}  // namespace glymix
