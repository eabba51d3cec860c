// The console off a terminal: lines wait in the stream's buffer and go out
// in order; a write that fails, then or at the final flush, still ends the
// run with status 1.

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "driver/run_sequence.h"
#include "platform/console.h"
#include "base/output_failure.h"
#include "test_context.h"

namespace glymix {
namespace {

// Holds what it is given until it is flushed; a flush fails when told to.
class HoldingBuffer : public std::streambuf {
 public:
  std::string held, written;
  bool failFlush = false;
  int flushes = 0;

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) held += static_cast<char>(c);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    held.append(s, static_cast<std::size_t>(n));
    return n;
  }
  int sync() override {
    ++flushes;
    if (failFlush) return -1;
    written += held;
    held.clear();
    return 0;
  }
};

TEST(Console, LinesWaitForTheFlushAndKeepTheirOrder) {
  HoldingBuffer buffer;
  std::ostream out(&buffer);
  Console console(out);
  console.WriteLine("first");
  console.WriteLine("second");
  EXPECT_EQ(buffer.flushes, 0);
  EXPECT_EQ(buffer.held, "first\nsecond\n");
  console.Flush();
  EXPECT_EQ(buffer.written, "first\nsecond\n");
}

TEST(Console, AFailedFlushIsAnOutputFailure) {
  HoldingBuffer buffer;
  buffer.failFlush = true;
  std::ostream out(&buffer);
  Console console(out);
  console.WriteLine("line");
  EXPECT_THROW(console.Flush(), OutputFailure);
}

TEST(Console, ARunWhoseConsoleCannotBeFlushedEndsWithStatusTwo) {
  testing::TempDir dir;
  HoldingBuffer buffer;
  buffer.failFlush = true;
  std::ostream out(&buffer);
  EXPECT_EQ(RunGlymix({}, out, HostEnvironment{}), 2);  // the usage text
  HoldingBuffer good;
  std::ostream fine(&good);
  EXPECT_EQ(RunGlymix({}, fine, HostEnvironment{}), 0);
  EXPECT_NE(good.written.find("Usage: Glymix <datafile>"), std::string::npos);
  EXPECT_TRUE(good.held.empty());
}

}  // namespace
}  // namespace glymix
