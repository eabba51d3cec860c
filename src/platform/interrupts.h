#pragma once
// SIGINT, SIGTERM and SIGHUP during a run. While an InterruptBlock lives
// they are blocked: one that arrives stays pending in the kernel, and the
// run looks for it at its checkpoints (lines read, LOADs, lines of output
// written, a wait for another run's outputs). There it unwinds as any
// early end does, so every temporary file is removed, no unfinished
// output takes the place of a file, and the LOG keeps what it has with a
// last line that says why. No handler runs and no flag is shared: the
// pending set is the kernel's.

#include <csignal>
#include <string>

namespace glymix {

// Thrown at a checkpoint when a signal is pending (it is taken).
struct Interrupted {
  int signal;
};

class InterruptBlock {
 public:
  InterruptBlock();
  // Takes what is still pending (the run ended before it looked again)
  // and restores the signal mask the process had.
  ~InterruptBlock();
  InterruptBlock(const InterruptBlock&) = delete;
  InterruptBlock& operator=(const InterruptBlock&) = delete;

 private:
  sigset_t saved_;
  bool blocked_ = false;
};

// The checkpoint: throws Interrupted when one of the signals is pending.
void CheckInterrupt();

// "SIGTERM" and so on; "signal N" for another.
std::string SignalName(int signal);

}  // namespace glymix
