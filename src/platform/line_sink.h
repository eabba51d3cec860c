#pragma once
// Where a writer sends its lines: an output file, or memory in tests.

#include <string>
#include <vector>

namespace glymix {

class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual void WriteLine(const std::string& text) = 0;
};

// Collects lines in memory.
class MemoryLineSink : public LineSink {
 public:
  void WriteLine(const std::string& text) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

}  // namespace glymix
