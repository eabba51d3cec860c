#include "platform/interrupts.h"

#include <pthread.h>

#include <ctime>

namespace glymix {
namespace {

sigset_t InterruptSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

// The pending signal of `set`, taken; 0 when none is.
int TakePending(const sigset_t& set) {
  const timespec now{0, 0};
  const int signal = sigtimedwait(&set, nullptr, &now);
  return signal > 0 ? signal : 0;
}

}  // namespace

InterruptBlock::InterruptBlock() {
  const sigset_t set = InterruptSignals();
  blocked_ = pthread_sigmask(SIG_BLOCK, &set, &saved_) == 0;
}

InterruptBlock::~InterruptBlock() {
  if (!blocked_) return;
  // Only the signals this block held back; one the process had blocked
  // before stays pending for whoever blocked it.
  sigset_t held = InterruptSignals();
  for (const int signal : {SIGINT, SIGTERM, SIGHUP})
    if (sigismember(&saved_, signal) == 1) sigdelset(&held, signal);
  while (TakePending(held) != 0) {}
  pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}

void CheckInterrupt() {
  if (const int signal = TakePending(InterruptSignals()); signal != 0) throw Interrupted{signal};
}

std::string SignalName(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "signal " + std::to_string(signal);
  }
}

}  // namespace glymix
