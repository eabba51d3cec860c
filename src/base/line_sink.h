#pragma once
// Where lines go: the console, an output file, or memory in tests.

#include <memory>
#include <span>
#include <string>
#include <string_view>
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

// A line given as two pieces, written as head + text: a prefix or an
// indent, and the text after it.
struct LinePieces {
  std::string_view head;
  std::string_view text;
};

// An output file as a writer sees it: lines (or bytes, for a binary file),
// then Close, which completes the file. A file dropped without Close
// leaves the earlier file of its name as it was.
class LineFile : public LineSink {
 public:
  // Lines given as their pieces, one after another: a file that takes the
  // pieces as they are spares the caller a string per line and a call.
  virtual void WriteLines(std::span<const LinePieces> lines) {
    std::string line;
    for (const LinePieces& l : lines) {
      line.assign(l.head).append(l.text);
      WriteLine(line);
    }
  }
  virtual void WriteBytes(std::string_view bytes) = 0;
  virtual void Close() = 0;
};

// Creates the output files of a run by name; null when a file cannot be
// created.
class LineFileFactory {
 public:
  virtual ~LineFileFactory() = default;
  virtual std::unique_ptr<LineFile> Create(const std::string& name) = 0;
  // Why the last Create failed, as the system says it ("Permission
  // denied"); empty when it is not known.
  virtual std::string FailureReason() const { return {}; }
};

}  // namespace glymix
