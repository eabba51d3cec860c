#include "platform/console.h"

#include <unistd.h>

#include <iostream>

#include "base/output_failure.h"

namespace glymix {

Console::Console(std::ostream& out)
    : out_(out), flushEachLine_(out.rdbuf() == std::cout.rdbuf() && ::isatty(STDOUT_FILENO) == 1) {}

void Console::WriteLine(const std::string& text) {
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  out_.put('\n');
  if (flushEachLine_) out_.flush();
  if (!out_) throw OutputFailure("glymix: cannot write to the console");
}

void Console::Flush() {
  out_.flush();
  if (!out_) throw OutputFailure("glymix: cannot write to the console");
}

}  // namespace glymix
