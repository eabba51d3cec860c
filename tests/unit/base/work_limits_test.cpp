// The limits on a run's total work that a MAP TABLE cannot raise: the LOG
// grows to its limit and then stops the run with a severe error that
// names it; what follows the stop still has room, what comes after that
// is dropped. (The LOAD and line limits are run for real in
// tests/safety/.)

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/limits.h"
#include "base/reporter.h"
#include "base/run_log.h"
#include "base/work_limit.h"

namespace glymix {
namespace {

// A LOG file that keeps its size and its last lines only.
struct CountedFile : LineFile {
  std::uint64_t* bytes;
  std::vector<std::string>* last;
  void WriteLine(const std::string& text) override {
    *bytes += text.size() + 2;
    last->push_back(text);
    if (last->size() > 8) last->erase(last->begin());
  }
  void WriteBytes(std::string_view) override {}
  void Close() override {}
};

struct CountedFiles : LineFileFactory {
  std::uint64_t bytes = 0;
  std::vector<std::string> last;
  std::unique_ptr<LineFile> Create(const std::string&) override {
    auto f = std::make_unique<CountedFile>();
    f->bytes = &bytes;
    f->last = &last;
    return f;
  }
};

TEST(WorkLimits, TheLogStopsTheRunAtItsLimit) {
  RunState state;
  MemoryLineSink console;
  CountedFiles files;
  const std::string table = "T.TBF", dir;
  RunLog log(state, console, files, table, dir);
  Reporter report(state, log);
  state.logEnabled = true;
  state.consoleEcho = false;
  const std::string line(1000, 'x');
  std::uint64_t reported = 0;
  bool stopped = false;
  try {
    for (; reported < 2 * kMaxLogBytes / line.size(); ++reported) report.Info(line);
  } catch (const WorkLimitReached&) {
    stopped = true;
  }
  ASSERT_TRUE(stopped);
  EXPECT_TRUE(state.severeError);
  EXPECT_LE(files.bytes, kMaxLogBytes + kLogClosingRoom);
  EXPECT_GE(files.bytes, kMaxLogBytes - line.size());
  ASSERT_GE(files.last.size(), 2u);
  EXPECT_EQ(files.last[files.last.size() - 2],
            "*** Error : The run has reached its limit of a LOG of 256 MB");
  // The lines that end the run still reach the LOG, once; then no more.
  report.Info("There were errors in creating *.VPL file");
  EXPECT_EQ(files.last.back(), "There were errors in creating *.VPL file");
  for (int k = 0; k < 1000; ++k) report.Info(line);
  EXPECT_LE(files.bytes, kMaxLogBytes + kLogClosingRoom);
}

}  // namespace
}  // namespace glymix
