// The console off a terminal: lines wait in the stream's buffer and go out
// in order; a write that fails, then or at the final flush, ends the run
// with status 2 and one line on standard error.

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "driver/run_sequence.h"
#include "platform/console.h"
#include "base/output_failure.h"
#include "unit/test_context.h"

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

// Takes nothing: every write fails.
class RefusingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
};

// What a run with a console that cannot be written leaves on standard
// error: one line that says why it ended.
TEST(Console, AConsoleThatCannotBeWrittenEndsTheRunWithOneLineOnStandardError) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string errors;         // when every write fails
    std::string errorsAtFlush;  // when the final flush fails
    int statusAtFlush;          // 1 when the VPL was written before it
  };
  const std::string console = "glymix: cannot write to the console\n";
  const Case cases[] = {
      {"the usage text", {}, console, console, 2},
      {"a run", {"T"}, console, console, 1},
      // The LOG fails: its message was given to the console, which could
      // not take it (at once, or when its buffer was flushed).
      {"a LOG that cannot be created", {"NODIR\\T"}, console,
       "glymix: cannot create LOG file NODIR\\T.LOG: No such file or directory;"
       " /L:FILE or /O:DIR writes it elsewhere\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    dir.Write("T.TBF", "(MESSAGE one)\n");
    for (const bool atFlush : {false, true}) {
      SCOPED_TRACE(atFlush ? "the final flush fails" : "every write fails");
      RefusingBuffer refusing;
      HoldingBuffer holding;
      holding.failFlush = true;
      std::ostream out(atFlush ? static_cast<std::streambuf*>(&holding) : &refusing);
      std::ostringstream errors;
      EXPECT_EQ(RunGlymix(c.args, out, HostEnvironment{}, errors), atFlush ? c.statusAtFlush : 2);
      EXPECT_EQ(errors.str(), atFlush ? c.errorsAtFlush : c.errors);
    }
  }
}

TEST(Console, AConsoleThatCanBeWrittenLeavesStandardErrorEmpty) {
  testing::TempDir dir;
  dir.Write("T.TBF", "(MESSAGE one)\n");
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"T"}}) {
    std::ostringstream console, errors;
    RunGlymix(args, console, HostEnvironment{}, errors);
    EXPECT_EQ(errors.str(), "");
  }
  // A LOG that cannot be created ends the run on the console; standard
  // error has it in the list of errors only.
  std::ostringstream console, errors;
  RunGlymix({"NODIR\\T"}, console, HostEnvironment{}, errors);
  EXPECT_NE(console.str().find("glymix: cannot create LOG file NODIR\\T.LOG"), std::string::npos);
  EXPECT_EQ(errors.str().rfind("glymix: error: cannot create LOG file NODIR\\T.LOG", 0), 0u)
      << errors.str();
}

}  // namespace
}  // namespace glymix
