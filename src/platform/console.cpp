/*
 * Sends each line to the stream and then tests the stream itself, so a failure left by an earlier
 * write is raised too, by the next WriteLine or Flush.
 */
#include "platform/console.h"

#include <fcntl.h>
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

void HoldClosedStandardStreams() {
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) != -1) continue;
    // The lowest free number is the closed one; /dev/null opened for
    // reading takes no write.
    const int held = ::open("/dev/null", O_RDONLY);
    // With standard input closed too, open gives 0: it is copied onto fd, and 0 is freed again.
    if (held >= 0 && held != fd) {
      ::dup2(held, fd);
      ::close(held);
    }
  }
}

}  // namespace glymix
