// A MAP TABLE from elsewhere is safe to run: each case is a real glymix
// process in a fresh directory.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "process.h"
#include "support/test_files.h"

namespace glymix_safety {
namespace {

namespace fs = std::filesystem;
using glymix::testing::ReadFileBytes;
using glymix::testing::SplitLines;

#ifdef GLYMIX_SANITIZED
// Multiplies the time a test allows: a bound of 2 seconds becomes 30 in a build with sanitizers,
// which runs much slower.
constexpr double kSlowdown = 15;
#else
constexpr double kSlowdown = 1;
#endif

// The names of the temporary files a run makes beside its outputs.
std::vector<std::string> Temporaries(const fs::path& dir) {
  // Looks into subdirectories too, as an output can go to another folder than the table. The tests
  // expect an empty result once a run has ended, and take a first entry as the sign that a run has
  // begun to write.
  std::vector<std::string> found;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.path().filename().string().find(".glymix-") != std::string::npos)
      found.push_back(e.path().string());
  return found;
}

using Files = std::map<std::string, std::string>;

// Every regular file under `dir` with its bytes.
Files Snapshot(const fs::path& dir) {
  // The keys are relative to `dir`, so snapshots of two directories can be compared, as the test
  // of two runs at once does. symlink_status does not follow a link, so links are left out even if
  // they lead to a regular file.
  Files files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (fs::is_regular_file(fs::symlink_status(e.path())))
      files[fs::relative(e.path(), dir).string()] = ReadFileBytes(e.path());
  return files;
}

bool HasLine(const std::string& text, const std::string& line) {
  for (const std::string& l : SplitLines(text))
    if (l == line) return true;
  return false;
}

std::string LastLine(const fs::path& file) {
  const std::vector<std::string> lines = SplitLines(ReadFileBytes(file));
  return lines.empty() ? std::string() : lines.back();
}

// ------------------------------------------------------------ work limits

// 146 bytes that double their work per level: 2^40 LOADs unbounded.
constexpr const char* kFanMain = "(VARIABLE (INTEGER N D 0))\n(LOAD fan)\n";
constexpr const char* kFan =
    "(ASSIGN N A+ V N D 1)\n(IF-LT V N D 40)(LOAD fan)(LOAD fan)(ENDIF)\n(ASSIGN N A- V N D 1)\n";

TEST(WorkLimits, AFanOutTableStopsAtTheLoadLimit) {
  ScratchDir dir;
  dir.Write("FAN.TBF", kFanMain);
  dir.Write("fan.tbf", kFan);
  ASSERT_LE(std::string(kFanMain).size() + std::string(kFan).size(), 146u);
  const RunResult run = RunGlymix(dir.path(), {"FAN"});
  EXPECT_EQ(run.status, 2);
  EXPECT_LT(run.seconds, 2.0 * kSlowdown);
  EXPECT_TRUE(HasLine(run.console,
                      "*** Error : The run has reached its limit of 10000 LOADs in one run, at "
                      "line 2 of fan.tbf"))
      << run.console.substr(run.console.size() > 2000 ? run.console.size() - 2000 : 0);
  // 10u << 20 is 10 MiB: a table of 146 bytes must not swell the LOG without bound before it is
  // stopped.
  EXPECT_LT(fs::file_size(dir.path() / "FAN.LOG"), 10u << 20);
  EXPECT_FALSE(fs::exists(dir.path() / "NONAME.VPL"));
  EXPECT_EQ(Temporaries(dir.path()), std::vector<std::string>{});
  EXPECT_EQ(LastLine(dir.path() / "FAN.LOG"),
            "            It is stopped: nothing in a MAP TABLE raises this limit");
}

TEST(WorkLimits, ATableThatReadsTooManyLinesStops) {
  ScratchDir dir;
  // Eleven LOADs of two million empty lines: more than the lines one run
  // may read, in few LOADs. The limit is met in the tenth, after ten lines
  // of the table and nine whole files.
  std::string table;
  for (int k = 0; k < 11; ++k) table += "(LOAD blank)\n";
  dir.Write("T.TBF", table);
  dir.Write("blank.tbf", std::string(2000000, '\n'));
  const RunResult run = RunGlymix(dir.path(), {"T"});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(HasLine(run.console,
                      "*** Error : The run has reached its limit of 20000000 lines read in one "
                      "run, at line 1999991 of blank.tbf"))
      << run.console;
  EXPECT_FALSE(fs::exists(dir.path() / "NONAME.VPL"));
  EXPECT_EQ(Temporaries(dir.path()), std::vector<std::string>{});
}

// ------------------------------------------------------------ openout_any

TEST(OpenoutAny, TheTablesNamesFollowTexsRule) {
  ScratchDir top;
  // The run directory lies one level down, so that ../x and the absolute name still land inside
  // `top`, where Snapshot sees them and ScratchDir removes them.
  const fs::path dir = top.path() / "run";
  fs::create_directories(dir / "out");
  const std::string abs = (top.path() / "abs").string();
  struct Case {
    const char* what;
    std::string table;
    std::vector<std::string> targets;  // relative to dir
    std::string refusedBy;             // the modes that refuse it
  };
  // Mode p refuses names that lead upwards, absolute names and dot files; r refuses dot files; a
  // refuses nothing. With the C++ escapes resolved, the SAVETABLE name has single backslashes,
  // which must be taken as separators for the name to lead to ../setup.py.
  const std::vector<Case> cases = {
      {"OUTPUT with ..", "(OUTPUT ../x (VF))\n", {"../x.vpl", "../x.vf", "../x.tfm"}, "p"},
      {"SAVETABLE with ..", "(SAVETABLE out\\..\\..\\setup.py)\n", {"../setup.py"}, "p"},
      {"an absolute OUTPUT", "(OUTPUT " + abs + ")\n", {"../abs.vpl"}, "p"},
      {"a dot file", "(OUTPUT out/.x.vpl)\n", {"out/.x.vpl"}, "pr"},
      {"a plain name", "(OUTPUT out/x (VF))\n", {"out/x.vpl", "out/x.vf"}, ""},
  };
  for (const Case& c : cases) {
    for (const char* mode : {"", "p", "r", "a"}) {
      // An empty mode leaves the variable unset. The rule p must then hold, and the message is
      // expected to name it.
      const char rule = *mode == 0 ? 'p' : *mode;
      const bool refused = c.refusedBy.find(rule) != std::string::npos;
      SCOPED_TRACE(std::string(c.what) + ", openout_any=" + mode);
      glymix::testing::WriteFileBytes(dir / "T.TBF", c.table);
      // The targets exist beforehand, so a refusal shows as bytes left alone and a permitted write
      // as bytes replaced. The snapshot below has to come after this.
      for (const std::string& t : c.targets) glymix::testing::WriteFileBytes(dir / t, "earlier");
      EnvList env;
      if (*mode) env.push_back({"openout_any", mode});
      const Files before = Snapshot(top.path());
      const RunResult run = RunGlymix(dir, {"T"}, env);
      if (refused) {
        EXPECT_EQ(run.status, 2) << run.console;
        EXPECT_NE(
            run.console.find(std::string("is not written: openout_any = ") + rule + " forbids"),
            std::string::npos)
            << run.console;
        EXPECT_TRUE(HasLine(run.console,
                            "            Set openout_any=a (in the environment or texmf.cnf) "
                            "to allow it"));
        // Standard error names the operator that gave the name.
        const std::string what = c.table.rfind("(SAVETABLE", 0) == 0 ? "SAVETABLE" : "OUTPUT";
        EXPECT_NE(run.console.find("T.TBF:1: error: " + what + " file "), std::string::npos)
            << run.console;
        Files after = Snapshot(top.path());
        // The LOG is written even when the output is refused, so it is taken out of both sides.
        // The console file that RunGlymix puts beside the run directory is already removed.
        after.erase("run/T.LOG");
        Files expected = before;
        expected.erase("run/T.LOG");
        EXPECT_EQ(after, expected);
      } else {
        EXPECT_EQ(run.status, 0) << run.console;
        for (const std::string& t : c.targets) EXPECT_NE(ReadFileBytes(dir / t), "earlier") << t;
      }
      for (const std::string& t : c.targets) fs::remove(dir / t);
    }
  }
}

TEST(OpenoutAny, TexmfOutputAndTheUsersOwnNamesAreAllowed) {
  ScratchDir top;
  const fs::path dir = top.path() / "run";
  fs::create_directories(dir);
  fs::create_directories(top.path() / "texmf");
  glymix::testing::WriteFileBytes(dir / "T.TBF",
                                  "(OUTPUT " + (top.path() / "texmf" / "x").string() + ")\n");
  // With openout_any unset the rule is p, so this absolute name passes just because TEXMFOUTPUT
  // names its folder.
  RunResult run = RunGlymix(dir, {"T"}, {{"TEXMFOUTPUT", (top.path() / "texmf").string()}});
  EXPECT_EQ(run.status, 0) << run.console;
  EXPECT_TRUE(fs::exists(top.path() / "texmf" / "x.vpl"));
  // The command line's names (/O, /L, the table's own path) are the user's.
  glymix::testing::WriteFileBytes(dir / "U.TBF", "(OUTPUT y)\n");
  // Under p these names would be refused if a table gave them: two go through .. and one is
  // absolute.
  run = RunGlymix(dir, {"../run/U", "/O:" + top.path().string(), "/L:../u.log"});
  EXPECT_EQ(run.status, 0) << run.console;
  EXPECT_TRUE(fs::exists(top.path() / "y.vpl"));
  EXPECT_TRUE(fs::exists(top.path() / "u.log"));
}

// ------------------------------------------------------------ signals

// Some 8 million lines in 8,190 LOADs: a second or so of reading.
void WriteSlowTable(const ScratchDir& dir) {
  dir.Write("SLOW.TBF",
            "(VARIABLE (INTEGER N D 0) (INTEGER M D 0))\n(LOAD fan)\n(OUTPUT slow (VF))\n"
            "(SAVETABLE saved)\n(MAPFONT D 0 (FONTNAME F) (FULL))\n");
  // This table has to finish by itself when no signal comes: with depth 13 it stays below the
  // limit of 10000 LOADs, while one level more would double them and pass it. The 1000 assignments
  // in each file are there to take time.
  std::string fan = "(ASSIGN N A+ V N D 1)\n(IF-LT V N D 13)(LOAD fan)(LOAD fan)(ENDIF)\n";
  for (int k = 0; k < 1000; ++k) fan += "(ASSIGN M A+ V M D 1)\n";
  fan += "(ASSIGN N A- V N D 1)\n";
  dir.Write("fan.tbf", fan);
  dir.Write("F.PL", "(DESIGNSIZE R 10.0)\n(CHARACTER C A (CHARWD R 0.5))\n");
}

TEST(Signals, AnInterruptedRunCleansUpAndKeepsTheEarlierOutputs) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    ScratchDir dir;
    WriteSlowTable(dir);
    // A whole run comes first, to have outputs that the interrupted one must leave in place. Its
    // LOG is not compared, since the second run writes its own.
    ASSERT_EQ(RunGlymix(dir.path(), {"SLOW"}).status, 0);
    Files earlier = Snapshot(dir.path());
    earlier.erase("SLOW.LOG");
    const fs::path console = dir.path() / "console.txt";
    // Declared after `dir`, so if an ASSERT leaves the test early, the process is killed before
    // its directory is removed.
    GlymixProcess run(dir.path(), {"SLOW"}, {}, console);
    // Once its LOG is being written, the run is reading its LOADs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Temporaries(dir.path()).empty() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Lets the run get further into its reading. Had it ended by now, the signal would show
    // nothing, which the ASSERT below catches.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(run.Running()) << "the run ended before the signal";
    run.Signal(signal);
    // That is 143 for SIGTERM, 130 for SIGINT and 129 for SIGHUP.
    EXPECT_EQ(run.Wait(), 128 + signal);
    EXPECT_EQ(Temporaries(dir.path()), std::vector<std::string>{});
    Files after = Snapshot(dir.path());
    after.erase("SLOW.LOG");
    after.erase("console.txt");
    EXPECT_EQ(after, earlier);
    const std::string name = signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "SIGHUP";
    const std::string last = "*** Error : The run is interrupted by " + name +
                             ": a file it had not finished is not written";
    EXPECT_EQ(LastLine(dir.path() / "SLOW.LOG"), last);
    EXPECT_TRUE(HasLine(ReadFileBytes(console), last));
  }
}

// ------------------------------------------------------------ locking

// A table whose outputs tell which run wrote them (W=1 or W=2 on the
// command line).
constexpr const char* kWhich =
    "(OUTPUT w (VF))\n(SAVETABLE saved)\n(MAPFONT D 0 (FONTNAME F) (FULL))\n"
    "(IF-EQ V W D 1)(CHARACTER C A (CHARWD R 0.3))(MESSAGE run one)(ENDIF)\n"
    "(IF-EQ V W D 2)(CHARACTER C A (CHARWD R 0.6))(MESSAGE run two)(ENDIF)\n";

// The files of one run alone, in its own directory.
Files ReferenceRun(const std::string& w) {
  ScratchDir ref;
  ref.Write("T.TBF", kWhich);
  ref.Write("F.PL", "(DESIGNSIZE R 10.0)\n(CHARACTER C A (CHARWD R 0.5))\n");
  // EXPECT, because ASSERT cannot be used in a function that returns a value. The snapshot holds
  // the input files as well, so a test that compares with it must write the same T.TBF and F.PL.
  EXPECT_EQ(RunGlymix(ref.path(), {"T", "W=" + w + "/D"}).status, 0);
  Files files = Snapshot(ref.path());
  files.erase("T.LOG");  // it names no run; the rest must be one run's
  return files;
}

TEST(OutputLock, TwoRunsAtOnceLeaveOneRunsSet) {
  const Files one = ReferenceRun("1"), two = ReferenceRun("2");
  // If both runs gave the same metrics, a mixed set could not be told from a whole one.
  ASSERT_NE(one.at("w.tfm"), two.at("w.tfm"));
  ScratchDir dir;
  dir.Write("T.TBF", kWhich);
  dir.Write("F.PL", "(DESIGNSIZE R 10.0)\n(CHARACTER C A (CHARWD R 0.5))\n");
  // A run of its own holds the folder: both wait for it, then for each
  // other.
  const int held = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The lock belongs to the open directory, and a child that kept an inherited descriptor would
  // hold it beyond the close below. O_CLOEXEC drops the descriptor when glymix is started.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const fs::path c1 = dir.path() / "c1.txt", c2 = dir.path() / "c2.txt";
  GlymixProcess a(dir.path(), {"T", "W=1/D"}, {}, c1);
  GlymixProcess b(dir.path(), {"T", "W=2/D"}, {}, c2);
  const std::string waiting =
      "Waiting for another run of glymix that writes into the current folder ...";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Both runs must have said that they wait before the lock is let go; otherwise one could be
  // finished before the other starts, and they would not compete.
  while ((!HasLine(ReadFileBytes(c1), waiting) || !HasLine(ReadFileBytes(c2), waiting)) &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(HasLine(ReadFileBytes(c1), waiting)) << ReadFileBytes(c1);
  EXPECT_TRUE(HasLine(ReadFileBytes(c2), waiting)) << ReadFileBytes(c2);
  EXPECT_FALSE(fs::exists(dir.path() / "w.vpl"));
  EXPECT_TRUE(a.Running() && b.Running());
  ::close(held);
  EXPECT_EQ(a.Wait(), 0);
  EXPECT_EQ(b.Wait(), 0);
  // What is left must equal one reference as a whole, inputs included. The LOG and the consoles
  // are taken out first because the references do not have them.
  Files after = Snapshot(dir.path());
  for (const char* f : {"T.LOG", "c1.txt", "c2.txt"}) after.erase(f);
  EXPECT_TRUE(after == one || after == two) << "a mixed set of outputs";
  // The LOG is the last run's too.
  const std::string log = ReadFileBytes(dir.path() / "T.LOG");
  EXPECT_NE(log.find(after == one ? "*** Message : run one" : "*** Message : run two"),
            std::string::npos);
  EXPECT_EQ(Temporaries(dir.path()), std::vector<std::string>{});
}

TEST(OutputLock, ARunThatWaitsEndsOnASignal) {
  ScratchDir dir;
  dir.Write("T.TBF", kWhich);
  dir.Write("F.PL", "(DESIGNSIZE R 10.0)\n(CHARACTER C A (CHARWD R 0.5))\n");
  const int held = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const fs::path console = dir.path() / "c.txt";
  GlymixProcess run(dir.path(), {"T", "W=1/D"}, {}, console);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (ReadFileBytes(console).find("Waiting for another run") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  run.Signal(SIGINT);
  EXPECT_EQ(run.Wait(), 128 + SIGINT);  // without waiting for the lock
  ::close(held);
  EXPECT_FALSE(fs::exists(dir.path() / "w.vpl"));
  // The LOG gets its last line although the run did not get hold of the folder.
  EXPECT_EQ(LastLine(dir.path() / "T.LOG"),
            "*** Error : The run is interrupted by SIGINT: a file it had not finished is not "
            "written");
  EXPECT_EQ(Temporaries(dir.path()), std::vector<std::string>{});
}

// ------------------------------------------------------------ a full disk

TEST(FullDisk, TheFailureIsTheLogsLastLine) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  ScratchDir dir;
  const fs::path full = dir.path() / "full";
  fs::create_directory(full);
  if (::mount("tmpfs", full.c_str(), "tmpfs", 0, "size=16k") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here";
  struct Unmount {
    fs::path p;
    // `unmount` is declared after `dir` and so destroyed before it: however the test ends, the
    // tmpfs is detached before ScratchDir removes the directory around it.
    ~Unmount() { ::umount2(p.c_str(), MNT_DETACH); }
  } unmount{full};
  // A VPL far bigger than the disk, an earlier one on it, the LOG beside
  // the table.
  std::string font = "(DESIGNSIZE R 10.0)\n";
  // The code is written as three octal digits: 65 gives 1, 0 and 1, so O 101.
  for (int c = 0; c < 256; ++c)
    font += "(CHARACTER O " + std::to_string(c / 64) + std::to_string(c / 8 % 8) +
            std::to_string(c % 8) + " (CHARWD R 0.5) (CHARHT R 0.7))\n";
  dir.Write("F.PL", font);
  dir.Write("T.TBF", "(MAPFONT D 0 (FONTNAME F) (FULL))\n(OUTPUT full/OUT)\n");
  dir.Write("full/OUT.VPL", "earlier");
  const RunResult run = RunGlymix(dir.path(), {"T"});
  EXPECT_EQ(run.status, 2) << run.console;
  EXPECT_EQ(LastLine(dir.path() / "T.LOG"),
            "glymix: cannot write file full/OUT.VPL: No space left on device");
  // The tmpfs is still mounted here, so this reads the file on the full disk, and the search for
  // temporaries goes into it too.
  EXPECT_EQ(ReadFileBytes(full / "OUT.VPL"), "earlier");
  EXPECT_EQ(Temporaries(dir.path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace glymix_safety
