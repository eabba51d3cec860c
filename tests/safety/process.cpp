/*
 * Runs glymix as a child process and gives its exit status, console text and running time. The
 * constructor forks: the child sets up directory, console and environment and then becomes glymix,
 * while the parent keeps pid_, which the other methods work on. Wait reaps the child and sets pid_
 * to -1, after which signalling and the destructor do nothing. RunGlymix puts these steps together
 * for a run that is simply waited for.
 */
#include "process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "support/test_files.h"

namespace fs = std::filesystem;

namespace glymix_safety {

GlymixProcess::GlymixProcess(const fs::path& dir, const std::vector<std::string>& args,
                             const EnvList& env, const fs::path& console) {
  pid_ = ::fork();
  if (pid_ != 0) return;
  // _exit instead of exit keeps the child from flushing buffers and running exit handlers copied
  // from the test program.
  if (::chdir(dir.c_str()) != 0) ::_exit(126);
  const int out = ::open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int in = ::open("/dev/null", O_RDONLY);
  if (out < 0 || in < 0) ::_exit(126);
  ::dup2(in, 0);
  ::dup2(out, 1);
  ::dup2(out, 2);
  ::unsetenv("GLYMIX");
  ::unsetenv("openout_any");
  ::unsetenv("TEXMFOUTPUT");
  ::setenv("SOURCE_DATE_EPOCH", "1728291907", 1);
  for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
  std::vector<std::string> argv{GLYMIX_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargs;
  // The pointers lead into argv, which must be complete by now: growing it later could move the
  // strings.
  for (std::string& a : argv) cargs.push_back(a.data());
  cargs.push_back(nullptr);
  ::execv(cargs[0], cargs.data());
  ::_exit(127);
}

GlymixProcess::~GlymixProcess() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
}

int GlymixProcess::Wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool GlymixProcess::Running() const {
  // Zeroed because a si_pid of 0 is what says that the child has not ended yet.
  siginfo_t info{};
  return pid_ > 0 &&
         ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == 0;
}

void GlymixProcess::Signal(int signal) const {
  // kill with -1 would reach every process the user may signal.
  if (pid_ > 0) ::kill(pid_, signal);
}

RunResult RunGlymix(const fs::path& dir, const std::vector<std::string>& args, const EnvList& env) {
  RunResult result;
  const fs::path console = dir.parent_path() / (dir.filename().string() + ".console");
  const auto start = std::chrono::steady_clock::now();
  GlymixProcess process(dir, args, env, console);
  result.status = process.Wait();
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.console = glymix::testing::ReadFileBytes(console);
  std::error_code ec;
  fs::remove(console, ec);
  return result;
}

ScratchDir::ScratchDir() {
  std::string tmpl = "/tmp/glymix-safety-XXXXXX";
  if (::mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void ScratchDir::Write(const std::string& name, const std::string& text) const {
  glymix::testing::WriteFileBytes(path_ / name, text);
}

}  // namespace glymix_safety
