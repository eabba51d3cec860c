#pragma once
// The console: lines end in LF. A failed write ends the run.

#include <ostream>
#include <string>

namespace glymix {

class Console {
 public:
  explicit Console(std::ostream& out) : out_(out) {}
  void WriteLine(const std::string& text);
 private:
  std::ostream& out_;
};

}  // namespace glymix
