// Signals while a run is blocked from them: they wait, pending, for the
// next checkpoint, which takes them and unwinds; the block leaves nothing
// pending behind and gives the process its mask back.

#include "platform/interrupts.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <csignal>

namespace glymix {
namespace {

bool Blocked(int signal) {
  sigset_t now;
  pthread_sigmask(SIG_BLOCK, nullptr, &now);
  return sigismember(&now, signal) == 1;
}

TEST(Interrupts, ACheckpointTakesAPendingSignal) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(SignalName(signal));
    ASSERT_FALSE(Blocked(signal));
    {
      const InterruptBlock block;
      EXPECT_TRUE(Blocked(signal));
      EXPECT_NO_THROW(CheckInterrupt());
      ::raise(signal);  // pending, not delivered
      try {
        CheckInterrupt();
        ADD_FAILURE() << "no interrupt";
      } catch (const Interrupted& i) {
        EXPECT_EQ(i.signal, signal);
      }
      EXPECT_NO_THROW(CheckInterrupt());  // taken
      ::raise(signal);                    // left for the block's end
    }
    EXPECT_FALSE(Blocked(signal));  // and the process is still here
  }
  EXPECT_EQ(SignalName(SIGTERM), "SIGTERM");
}

}  // namespace
}  // namespace glymix
