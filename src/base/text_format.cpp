/*
 * Cuts texts into words and file names into directory, name and extension, and builds output names
 * from those parts. SplitFileName is the base of the file-name functions: OutputFileName fills in
 * the parts it finds missing and hands the result to JoinPath, which splits again to see whether
 * the file brings its own directory. The functions work on the text alone and never ask the file
 * system; NextWord is the one that changes its argument.
 */
#include "base/text_format.h"

namespace glymix {
namespace {

bool IsDirectoryEnd(char c) { return c == ':' || c == '\\' || c == '/'; }

}  // namespace

std::string Cut(const std::string& text, std::size_t limit) {
  return text.size() > limit ? text.substr(0, limit) : text;
}

std::string TrimBlanks(const std::string& text) {
  std::size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  std::size_t e = text.find_last_not_of(' ');
  return text.substr(b, e - b + 1);
}

std::string UpperCase(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string LowerCase(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string NextWord(std::string& text) {
  // Plain scans: this runs for every word of every value text.
  const char* p = text.data();
  const std::size_t n = text.size();
  std::size_t b = 0;
  while (b < n && p[b] == ' ') ++b;
  std::size_t e = b;
  while (e < n && p[e] != ' ') ++e;
  // The word is copied out before the erase below, because p points into text itself. "  ab  cd"
  // returns "ab" and leaves "cd"; a text of blanks returns an empty word and becomes empty, which
  // ends a caller's loop.
  std::string word(p + b, e - b);
  std::size_t rest = e;
  while (rest < n && p[rest] == ' ') ++rest;
  text.erase(0, rest);  // in place: no new text is built
  return word;
}

// Two or more blanks do not count as blank here.
bool IsEmptyOrBlank(const std::string& text) { return text.empty() || text == " "; }

FileNameParts SplitFileName(const std::string& path) {
  FileNameParts parts;
  if (path.empty()) return parts;
  std::size_t last = std::string::npos;
  for (std::size_t i = 0; i < path.size(); ++i)
    if (IsDirectoryEnd(path[i])) last = i;
  std::string rest;
  if (last == std::string::npos) {
    rest = path;
  } else {
    parts.directory = path.substr(0, last + 1);
    rest = path.substr(last + 1);
  }
  rest = TrimBlanks(rest);
  // "." and ".." are directories, not a name with an extension: "out/.." gives the directory
  // "out/.." and an empty name.
  if (rest == "." || rest == "..") {
    parts.directory += rest;
    rest.clear();
  }
  // The last point decides: "a.b.vf" splits into "a.b" and ".vf", and ".vf" alone has an empty
  // name.
  std::size_t dot = rest.rfind('.');
  if (dot != std::string::npos) {
    parts.name = rest.substr(0, dot);
    parts.extension = rest.substr(dot);
  } else {
    parts.name = rest;
  }
  return parts;
}

std::string ExtensionInCaseOf(const std::string& name, const std::string& extension) {
  bool lower = false;
  for (char c : name) {
    // One upper-case letter settles the case, wherever it stands; a name without letters also gets
    // upper case.
    if (c >= 'A' && c <= 'Z') return UpperCase(extension);
    if (c >= 'a' && c <= 'z') lower = true;
  }
  return lower ? LowerCase(extension) : UpperCase(extension);
}

std::string OutputFileName(const std::string& given, const std::string& defaultOutputDir,
                           const std::string& defaultExtension) {
  FileNameParts parts = SplitFileName(given);
  if (IsEmptyOrBlank(parts.directory)) parts.directory = defaultOutputDir;
  // Must come before the extension is chosen, whose case follows the name: "out/" with ".log"
  // becomes "out/NONAME.LOG".
  if (IsEmptyOrBlank(parts.name)) parts.name = "NONAME";
  if (IsEmptyOrBlank(parts.extension))
    parts.extension = ExtensionInCaseOf(parts.name, defaultExtension);
  return JoinPath(parts.directory, parts.name + parts.extension);
}

std::string FileBeside(const std::string& path, const std::string& suffix) {
  const FileNameParts parts = SplitFileName(path);
  return parts.directory + parts.name + suffix;
}

std::string JoinPath(const std::string& directory, const std::string& file) {
  if (directory.empty()) return file;
  if (!SplitFileName(file).directory.empty()) return file;
  std::string out = directory;
  // A directory that ends in ":" or a slash gets no further "/", so "C:" and "a.vf" give "C:a.vf".
  if (!IsDirectoryEnd(out.back())) out += '/';
  return out + file;
}

}  // namespace glymix
