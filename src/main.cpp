// glymix: builds one virtual font (VPL) out of characters of real fonts,
// as a MAP TABLE describes it.

#include <iostream>
#include <string>
#include <vector>

#include "driver/run_sequence.h"
#include "platform/console.h"
#include "platform/memory_reuse.h"

int main(int argc, char** argv) {
  glymix::HoldClosedStandardStreams();
  glymix::KeepFreedMemoryForReuse();
  std::vector<std::string> args(argv + 1, argv + argc);
  return glymix::RunGlymix(args, std::cout, glymix::HostEnvironment::FromProcess(),
                           std::cerr);
}
