#pragma once
// Several files replaced together, all or none: each new file is written
// beside its target under an unpredictable name (created exclusively, as
// every output file is) and so is a copy of the file it replaces; only
// when all are written do they take their targets' places, and when one
// of those renames fails the targets put in place before it get their
// old files back (or are removed when there was none). An installation
// never leaves a part of a font behind.

#include <string>
#include <string_view>
#include <vector>

namespace glymix {

class FileGroupReplacement {
 public:
  FileGroupReplacement() = default;
  ~FileGroupReplacement();  // removes every file it made and did not put in place
  FileGroupReplacement(const FileGroupReplacement&) = delete;
  FileGroupReplacement& operator=(const FileGroupReplacement&) = delete;

  // Writes `bytes` beside `target` (a host path); false, with error()
  // telling why, when that fails or the target is there but no regular
  // file.
  bool Add(const std::string& target, std::string_view bytes);
  // Puts every added file in place, or none; false with error() set.
  bool Commit();
  const std::string& error() const { return error_; }

 private:
  struct Entry {
    std::string target;
    std::string fresh;  // the new file, until it is in place
    std::string old;    // the copy of the file it replaces, if there was one
  };
  bool Fail(std::string text);
  std::vector<Entry> entries_;
  std::string error_;
};

}  // namespace glymix
