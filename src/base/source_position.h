#pragma once
// Where something was written: a file and a line of it. Records of the
// model keep the position of the operator that made them, so that a
// message about them, however late, can name it. The file name is held
// once per run (SourceFileNames); a position is two words and copies
// freely.

#include <cstdint>
#include <deque>
#include <string>

namespace glymix {

struct SourcePosition {
  const std::string* file = nullptr;  // null: no position
  int32_t line = 0;

  bool Known() const { return file != nullptr; }
  // "FILE:LINE" (empty when unknown), the form editors and make jump to.
  std::string Text() const;
};

// The names of the files a run read, each held once for the positions
// that point at it; a name stays in place while the run lives.
class SourceFileNames {
 public:
  const std::string* Hold(const std::string& name);

 private:
  std::deque<std::string> names_;
};

}  // namespace glymix
