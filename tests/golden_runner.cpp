// Golden runs: every case directory is run through the built executable in
// a fresh temporary directory and its console output and files are
// compared line by line with the expected ones.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

// Every child gets this as SOURCE_DATE_EPOCH before the case's own `env` lines are applied, so a
// case can still replace it.
const char* kDefaultEpoch = "1728291907";

using glymix::testing::ReadFileBytes;
using glymix::testing::WriteFileBytes;

// Lines as they are, a "\r" kept: a golden file compares every byte.
std::vector<std::string> ExactLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  // Text after the last "\n" is a line of its own, but a final "\n" opens no empty one: "a\nb" and
  // "a\nb\n" both give {a, b}.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// A readable line diff: the first differing lines with their numbers.
std::string Diff(const std::string& expected, const std::string& actual) {
  std::vector<std::string> e = ExactLines(expected), a = ExactLines(actual);
  std::ostringstream out;
  int shown = 0;
  // Lines are paired by position up to the longer text's end, so one inserted line makes the
  // following lines differ too; the limit of 12 keeps such a report short.
  std::size_t n = std::max(e.size(), a.size());
  for (std::size_t i = 0; i < n && shown < 12; ++i) {
    const std::string* el = i < e.size() ? &e[i] : nullptr;
    const std::string* al = i < a.size() ? &a[i] : nullptr;
    if (el && al && *el == *al) continue;
    out << "line " << i + 1 << ":\n";
    if (el) out << "  - " << *el << "\n"; else out << "  - (none)\n";
    if (al) out << "  + " << *al << "\n"; else out << "  + (none)\n";
    ++shown;
  }
  // Reached when the lines are equal but the texts are not, as with "a" against "a\n", where
  // ExactLines drops the difference.
  if (shown == 0 && expected != actual) out << "(differ in line ends or bytes)\n";
  return out.str();
}

struct RunResult {
  // The exit code, or 128 plus the signal number when a signal ended the child: an abort (signal
  // 6) gives 134.
  int status = -1;
  std::string output;  // standard output, with standard error when not apart
  std::string errors;  // standard error, when apart
};

// Where a run's standard output goes: into the output file, to /dev/full
// (every write fails), or nowhere (closed).
enum class Stdout { Output, Full, Closed };

// Runs `exe args` in `dir` with the given extra environment; the output
// of stdout goes to a file that is read back, and so does stderr: into
// a file of its own when `errorsApart`, else into the same one.
RunResult RunIn(const fs::path& dir, const std::string& exe, const std::vector<std::string>& args,
                const std::vector<std::string>& env, const std::string& outputName,
                Stdout stdoutTo = Stdout::Output, bool errorsApart = false) {
  RunResult result;
  const fs::path outPath = dir / outputName;
  const fs::path errPath = dir / (outputName + "-errors");
  pid_t pid = fork();
  if (pid == 0) {
    // The directory changes in the child alone, so the test process keeps its own. Setup failures
    // leave with 126 and a failed exec with 127, as in a shell; _exit keeps the child from
    // flushing stdio buffers copied from the test process.
    if (chdir(dir.c_str()) != 0) _exit(126);
    // Created even when stdout goes to /dev/full or is closed, because the parent reads this file
    // back in each case.
    FILE* out = std::fopen(outPath.c_str(), "wb");
    if (!out) _exit(126);
    // When not apart, both streams share one open file and thus one offset, so they append after
    // each other instead of overwriting.
    FILE* err = errorsApart ? std::fopen(errPath.c_str(), "wb") : out;
    if (!err) _exit(126);
    dup2(fileno(err), 2);
    if (stdoutTo == Stdout::Output) {
      dup2(fileno(out), 1);
    } else if (stdoutTo == Stdout::Full) {
      // Opening /dev/full succeeds and the writes to it fail as on a full disk, so the program
      // meets the error when its output is flushed.
      const int full = open("/dev/full", O_WRONLY);
      if (full < 0) _exit(126);
      dup2(full, 1);
    } else {
      close(1);
    }
    // Cleared and set before the case's variables, so an `env` line can bring back GLYMIX or
    // change the epoch.
    unsetenv("GLYMIX");
    setenv("SOURCE_DATE_EPOCH", kDefaultEpoch, 1);
    for (const std::string& kv : env) {
      // Splits at the first '=', so "A=b=c" sets A to "b=c"; a line without '=' is ignored.
      auto eq = kv.find('=');
      if (eq != std::string::npos) setenv(kv.substr(0, eq).c_str(), kv.substr(eq + 1).c_str(), 1);
    }
    // The pointers borrow from `exe` and `args`, which live until the exec; the list must end in a
    // null pointer.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // A bare name such as "vptovf" is looked up in PATH. A relative path with a slash would be
    // resolved against `dir`, since chdir has already happened.
    execvp(exe.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.output = ReadFileBytes(outPath);
  // Removed once read, so that the golden update does not take the console files for files the
  // program wrote.
  fs::remove(outPath);
  if (errorsApart) {
    result.errors = ReadFileBytes(errPath);
    fs::remove(errPath);
  }
  return result;
}

bool HaveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  const fs::path root = GLYMIX_GOLDEN_DIR;
  if (!fs::exists(root)) return names;
  for (const auto& entry : fs::directory_iterator(root))
    if (entry.is_directory() && fs::exists(entry.path() / "args"))
      names.push_back(entry.path().filename().string());
  // Directory order is unspecified; sorting keeps the test order the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

class GoldenRun : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenRun, MatchesExpectedOutput) {
  const fs::path caseDir = fs::path(GLYMIX_GOLDEN_DIR) / GetParam();
  const fs::path expectedDir = caseDir / "expected";
  // Being set is enough: an empty value or "0" also turns the update on.
  const bool update = std::getenv("GLYMIX_GOLDEN_UPDATE") != nullptr;

  Stdout stdoutTo = Stdout::Output;
  // Settled before the temporary directory is made, so a skip leaves nothing behind.
  if (fs::exists(caseDir / "stdout")) {
    const std::vector<std::string> word = ExactLines(ReadFileBytes(caseDir / "stdout"));
    ASSERT_FALSE(word.empty()) << GetParam() << ": stdout names no place";
    if (word[0] == "full") {
      if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
      stdoutTo = Stdout::Full;
    } else {
      ASSERT_EQ(word[0], "closed") << GetParam() << ": stdout is full or closed";
      stdoutTo = Stdout::Closed;
    }
  }

  // mkdtemp writes the final name over the X's, so this must be a writable array and `work` is
  // taken from it afterwards.
  char tmpl[] = "/tmp/glymix-golden-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const fs::path work = tmpl;
  for (const auto& entry : fs::recursive_directory_iterator(caseDir)) {
    const fs::path rel = fs::relative(entry.path(), caseDir);
    // The first path component decides, so everything below `expected` stays out of the run
    // directory along with the control files.
    const std::string top = rel.begin()->string();
    if (top == "args" || top == "env" || top == "stdout" || top == "expected" ||
        top == "README.md")
      continue;
    // The iterator gives a directory before its contents, so the target directory exists when its
    // files are copied.
    if (entry.is_directory()) fs::create_directories(work / rel);
    else fs::copy_file(entry.path(), work / rel);
  }
  // The names present before the run tell inputs from outputs in the update below.
  std::vector<std::string> before;
  for (const auto& entry : fs::recursive_directory_iterator(work))
    before.push_back(fs::relative(entry.path(), work).string());

  // One argument per line with no shell splitting: "a b" is a single argument and an empty line an
  // empty one.
  std::vector<std::string> args = ExactLines(ReadFileBytes(caseDir / "args"));
  std::vector<std::string> env;
  if (fs::exists(caseDir / "env")) env = ExactLines(ReadFileBytes(caseDir / "env"));

  RunResult run = RunIn(work, GLYMIX_EXE, args, env, ".glymix-console", stdoutTo, true);

  // An update goes on into the comparisons below, which then read the files just written.
  if (update) {
    fs::create_directories(expectedDir);
    WriteFileBytes(expectedDir / "console.txt", run.output);
    if (!run.errors.empty())
      WriteFileBytes(expectedDir / "stderr.txt", run.errors);
    else
      fs::remove(expectedDir / "stderr.txt");
    if (run.status != 0) WriteFileBytes(expectedDir / "status", std::to_string(run.status) + "\n");
    for (const auto& entry : fs::recursive_directory_iterator(work)) {
      if (!entry.is_regular_file()) continue;
      const std::string rel = fs::relative(entry.path(), work).string();
      if (std::find(before.begin(), before.end(), rel) != before.end()) continue;
      fs::create_directories((expectedDir / rel).parent_path());
      fs::copy_file(entry.path(), expectedDir / rel, fs::copy_options::overwrite_existing);
    }
  }

  int expectedStatus = 0;
  if (fs::exists(expectedDir / "status")) expectedStatus = std::atoi(ReadFileBytes(expectedDir / "status").c_str());
  EXPECT_EQ(run.status, expectedStatus) << "exit status of " << GetParam();

  const std::string expectedConsole = ReadFileBytes(expectedDir / "console.txt");
  EXPECT_EQ(expectedConsole, run.output) << "console of " << GetParam() << ":\n"
                                         << Diff(expectedConsole, run.output);
  // Standard error is empty unless the case expects something there.
  const std::string expectedErrors =
      fs::exists(expectedDir / "stderr.txt") ? ReadFileBytes(expectedDir / "stderr.txt") : "";
  EXPECT_EQ(expectedErrors, run.errors) << "standard error of " << GetParam() << ":\n"
                                        << Diff(expectedErrors, run.errors);

  if (fs::exists(expectedDir)) {
    for (const auto& entry : fs::recursive_directory_iterator(expectedDir)) {
      if (!entry.is_regular_file()) continue;
      const std::string rel = fs::relative(entry.path(), expectedDir).string();
      // Compared with the whole relative path, so a file `sub/status` would still count as
      // expected output.
      if (rel == "console.txt" || rel == "stderr.txt" || rel == "status" || rel == "absent")
        continue;
      const fs::path produced = work / rel;
      if (!fs::exists(produced)) {
        ADD_FAILURE() << GetParam() << ": the run wrote no " << rel;
        continue;
      }
      const std::string want = ReadFileBytes(entry.path());
      const std::string got = ReadFileBytes(produced);
      EXPECT_EQ(want, got) << GetParam() << ": " << rel << " differs:\n" << Diff(want, got);
    }
  }
  if (fs::exists(expectedDir / "absent")) {
    // The comparison above starts from the expected files, so an extra file passes unless it is
    // named here.
    for (const std::string& name : ExactLines(ReadFileBytes(expectedDir / "absent"))) {
      if (name.empty()) continue;
      EXPECT_FALSE(fs::exists(work / name)) << GetParam() << ": " << name << " must not exist";
    }
  }

  // Every VPL the run wrote must compile with TeX's own vptovf, silently.
  if (!fs::exists(caseDir / "novptovf") && HaveTool("vptovf")) {
    // Runs after the comparisons because vptovf writes its .VF and .TFM into the same directory
    // and may replace the run's own.
    for (const auto& entry : fs::directory_iterator(work)) {
      const std::string name = entry.path().filename().string();
      // The length test comes first because size() - 4 would wrap around for a shorter name and
      // make substr throw.
      if (name.size() < 4 || name.substr(name.size() - 4) != ".VPL") continue;
      const std::string base = name.substr(0, name.size() - 4);
      // Standard error is not kept apart here, so a message on either stream breaks the check for
      // empty output.
      RunResult vp = RunIn(work, "vptovf", {name, base + ".VF", base + ".TFM"}, {}, ".vptovf-out");
      EXPECT_EQ(vp.status, 0) << GetParam() << ": vptovf " << name << ":\n" << vp.output;
      EXPECT_EQ(vp.output, "") << GetParam() << ": vptovf " << name << " printed:\n" << vp.output;
    }
  }

  if (!::testing::Test::HasFailure()) fs::remove_all(work);
  else std::cerr << "kept the run directory " << work << "\n";
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenRun, ::testing::ValuesIn(CaseNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           // gtest takes only letters, digits and underscores in these names, and
                           // they must be unique: "a-b" becomes "a_b", so a directory "a_b" beside
                           // it would clash.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });
// Without this gtest reports a failure when CaseNames returns no cases, as it does when the golden
// directory does not exist.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GoldenRun);

}  // namespace
