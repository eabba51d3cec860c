#pragma once
// glymix as a separate process: started in a directory with its own
// environment, its console into a file, waited for or signalled.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace glymix_safety {

using EnvList = std::vector<std::pair<std::string, std::string>>;

class GlymixProcess {
 public:
  // Starts glymix with `args` in `dir`; its console goes to `console`.
  // SOURCE_DATE_EPOCH is fixed and openout_any and TEXMFOUTPUT unset
  // unless `env` sets them.
  GlymixProcess(const std::filesystem::path& dir, const std::vector<std::string>& args,
                const EnvList& env, const std::filesystem::path& console);
  ~GlymixProcess();  // a process still running is killed
  GlymixProcess(const GlymixProcess&) = delete;
  GlymixProcess& operator=(const GlymixProcess&) = delete;

  // The exit status (128 + signal for a process a signal ended).
  int Wait();
  // True while it has not ended (it is not reaped).
  bool Running() const;
  void Signal(int signal) const;

 private:
  pid_t pid_ = -1;
};

struct RunResult {
  int status = -1;
  std::string console;
  double seconds = 0;
};

// One whole run, waited for.
RunResult RunGlymix(const std::filesystem::path& dir, const std::vector<std::string>& args,
                    const EnvList& env = {});

// A fresh directory under /tmp, removed with its content.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  const std::filesystem::path& path() const { return path_; }
  void Write(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

}  // namespace glymix_safety
