/*
 * Runs the external TeX tools in throwaway directories under /tmp and checks the in-process VPL
 * compiler against vptovf. A comparison writes the text to font.vpl, runs vptovf as a child
 * process, reads back its messages and both output files, then compiles the same text in memory
 * and collects the differences. The tool runs share one fork-and-wait helper, which discards
 * standard output and leaves standard error in err.txt, so that file must be read before the
 * directory is removed.
 */
#include "vptovf_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "vplcompiler/vpl_compiler.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace glymix_vptovf {

namespace {

using glymix::testing::ReadFileBytes;
using glymix::testing::SplitLines;

std::vector<uint8_t> ReadBytes(const fs::path& p) {
  std::string s = ReadFileBytes(p);
  return std::vector<uint8_t>(s.begin(), s.end());
}
std::string Hex(const std::vector<uint8_t>& b, size_t from, size_t n) {
  std::string s;
  char buf[4];
  for (size_t i = from; i < b.size() && i < from + n; ++i) {
    // Two hex digits, a space and the terminating null fill the four bytes of buf exactly.
    std::snprintf(buf, sizeof buf, "%02x ", b[i]);
    s += buf;
  }
  return s;
}

std::string CompareBytes(const char* what, const std::vector<uint8_t>& expected,
                         const std::vector<uint8_t>& actual) {
  if (expected == actual) return "";
  size_t i = 0;
  while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
  // Starts up to 8 bytes before the difference to give context: a mismatch at byte 20 dumps bytes
  // 12 to 35, one at byte 3 starts from 0. If one file is a prefix of the other, i is the shorter
  // length.
  size_t from = i >= 8 ? i - 8 : 0;
  return std::string(what) + " differs at byte " + std::to_string(i) + " (lengths " +
         std::to_string(expected.size()) + " and " + std::to_string(actual.size()) + ")\n  vptovf: " +
         Hex(expected, from, 24) + "\n  glymix: " + Hex(actual, from, 24) + "\n";
}

}  // namespace

bool HaveTool(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::istringstream dirs(path);
  // An empty PATH entry stands for the current directory, so in "/usr/bin::/opt" the middle one is
  // searched as ".".
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (::access((fs::path(dir.empty() ? "." : dir) / name).c_str(), X_OK) == 0) return true;
  return false;
}

bool HaveVptovf() { return HaveTool("vptovf"); }

namespace {

// Runs argv in dir with stdin and stdout on /dev/null and stderr into
// dir/err.txt; the exit status, or -1 when it could not run or ran longer
// than 20 seconds (vptovf loops for ever on a few inputs).
int RunIn(const fs::path& dir, const std::vector<std::string>& argv) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The child leaves through _exit so that it neither runs the parent's exit handlers nor
    // flushes its copy of the parent's stdio buffers.
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    const int err = ::open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int nul = ::open("/dev/null", O_RDWR);
    if (err < 0 || nul < 0) ::_exit(126);
    ::dup2(nul, 0);
    ::dup2(nul, 1);
    ::dup2(err, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // execvp finds the end of the argument list by this null pointer.
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  if (pid < 0) return -1;
  int status = 0;
  for (int waited = 0; waited < 20000; waited += 2) {
    // WNOHANG makes waitpid return 0 while the child still runs, so the loop polls every 2 ms. A
    // child ended by a signal has no exit status and gives -1.
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -1;
}

fs::path MakeTempDir() {
  std::string tmpl = "/tmp/glymix-vptovf-XXXXXX";
  // mkdtemp replaces the X's in place, so tmpl then holds the real name; an empty path tells
  // callers it failed.
  if (::mkdtemp(tmpl.data()) == nullptr) return {};
  return fs::path(tmpl);
}

}  // namespace

VptovfOutput RunVptovf(const std::string& vplText) {
  VptovfOutput out;
  const fs::path dir = MakeTempDir();
  if (dir.empty()) return out;
  // The temporary stream is closed at the end of this statement, so the whole text is on disk
  // before vptovf starts.
  std::ofstream(dir / "font.vpl", std::ios::binary) << vplText;
  out.status = RunIn(dir, {"vptovf", "font.vpl", "font.vf", "font.tfm"});
  if (out.status >= 0) {
    out.printed = ReadFileBytes(dir / "err.txt");
    out.vf = ReadBytes(dir / "font.vf");
    out.tfm = ReadBytes(dir / "font.tfm");
  }
  // The error_code overload keeps a failed cleanup from throwing.
  std::error_code ec;
  fs::remove_all(dir, ec);
  return out;
}

std::string RunTftopl(const std::string& tfmPath) {
  const fs::path dir = MakeTempDir();
  if (dir.empty()) return "";
  std::string pl;
  // The child changes into the temporary directory first, so a relative tfmPath would be looked up
  // there, not in the caller's directory.
  if (RunIn(dir, {"tftopl", tfmPath, "font.pl"}) == 0) pl = ReadFileBytes(dir / "font.pl");
  std::error_code ec;
  fs::remove_all(dir, ec);
  return pl;
}

std::string FindTfm(const std::string& name) {
  const fs::path dir = MakeTempDir();
  if (dir.empty()) return "";
  std::string found;
  // Standard output goes to /dev/null, so the shell redirects the path to standard error, where
  // err.txt catches it.
  if (RunIn(dir, {"sh", "-c", "kpsewhich " + name + ".tfm >&2"}) == 0) {
    found = ReadFileBytes(dir / "err.txt");
    while (!found.empty() && (found.back() == '\n' || found.back() == '\r')) found.pop_back();
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return found;
}

std::string LineDiff(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> a = SplitLines(expected), b = SplitLines(actual);
  std::string d;
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  d += "first difference at line " + std::to_string(i + 1) + "\n";
  for (size_t k = i; k < a.size() && k < i + 8; ++k) d += "- " + a[k] + "\n";
  for (size_t k = i; k < b.size() && k < i + 8; ++k) d += "+ " + b[k] + "\n";
  return d;
}

std::string CompareWithVptovf(const std::string& vplText) {
  const VptovfOutput real = RunVptovf(vplText);
  const glymix::vpl::VplCompilation mine = glymix::vpl::CompileVpl(vplText);
  // Without a finished vptovf run there is no output to compare, so agreement means only that the
  // compiler reports non-completion too.
  if (real.status < 0) {
    return mine.completed ? "vptovf did not finish, the compiler did\n" : "";
  }
  if (!mine.completed) return "the compiler says vptovf would not finish, but it did\n";
  std::string d;
  if (real.status != mine.ExitStatus())
    d += "exit status " + std::to_string(real.status) + " vs " + std::to_string(mine.ExitStatus()) + "\n";
  if (real.printed != mine.PrintedText())
    d += "messages differ (- vptovf, + compiler):\n" + LineDiff(real.printed, mine.PrintedText());
  d += CompareBytes("VF", real.vf, mine.vf);
  d += CompareBytes("TFM", real.tfm, mine.tfm);
  return d;
}

}  // namespace glymix_vptovf
