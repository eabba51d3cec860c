#pragma once
// The console: lines end in LF. A failed write ends the run.
//
// On a terminal every line is shown as it is written. Otherwise (a pipe, a
// file) the lines go out in the stream's own blocks, in order, and the run
// ends with Flush: one write per line cost more than the rest of a large
// run, and a crash loses at most one block.

#include <ostream>
#include <string>

#include "base/line_sink.h"

namespace glymix {

class Console : public LineSink {
 public:
  explicit Console(std::ostream& out);
  void WriteLine(const std::string& text) override;
  // Writes out the lines the stream still holds; raises OutputFailure
  // when that fails.
  void Flush();
 private:
  std::ostream& out_;
  bool flushEachLine_;
};

// A closed standard output or standard error is taken by a descriptor
// that refuses writes: no file the run opens gets its number (the console
// lines would go into it), and writing to the console fails as it should.
// Called once, at the start of the program.
void HoldClosedStandardStreams();

}  // namespace glymix
