#pragma once
// A run context for unit tests: its console goes to a string, and it can
// work inside a fresh temporary directory.

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "driver/run_context.h"

namespace glymix::testing {

class TestContext {
 public:
  TestContext() : ctx(console, HostEnvironment{}) {}

  // The console lines written so far.
  std::vector<std::string> ConsoleLines() const {
    std::vector<std::string> lines;
    std::istringstream in(console.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::ostringstream console;
  RunContext ctx;
};

// A fresh temporary directory, removed on destruction; the process works
// inside it while it exists.
class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/glymix-unit-XXXXXX";
    path_ = ::mkdtemp(tmpl);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~TempDir() {
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  void Write(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path old_;
};

// While it lives, no file can grow beyond `bytes`; a write past it fails
// (instead of the signal that would end the process).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  sighandler_t oldHandler_ = SIG_DFL;
};

}  // namespace glymix::testing
