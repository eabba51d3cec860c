// What an output name stands for before it is replaced: a FIFO, a
// device, a directory or a write-protected file is a severe error before
// anything is written (the SAVETABLE included) and stays as it was; a
// replaced file keeps its permission bits.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "driver/run_sequence.h"
#include "support/test_files.h"
#include "unit/test_context.h"

namespace glymix {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::SplitLines;
using testing::TempDir;

constexpr const char* kFont = "(DESIGNSIZE R 10.0)\n(CHARACTER C A (CHARWD R 0.5))\n";
constexpr const char* kTable =
    "(MAPFONT D 0 (FONTNAME F) (FULL))\n(OUTPUT OUT (VF))\n(SAVETABLE S)\n";

mode_t Mode(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

bool HasLine(const std::string& text, const std::string& line) {
  for (const std::string& l : SplitLines(text))
    if (l == line) return true;
  return false;
}

TEST(OutputReplace, WhatIsNoWritableRegularFileIsNotReplaced) {
  struct Case {
    const char* what;
    void (*make)(const fs::path& vf);
    const char* error;
  };
  const std::vector<Case> cases = {
      {"a FIFO", [](const fs::path& vf) { ASSERT_EQ(::mkfifo(vf.c_str(), 0644), 0); },
       "*** Error : VF file OUT.vf is a FIFO: glymix does not replace it"},
      {"a link to a device", [](const fs::path& vf) { fs::create_symlink("/dev/null", vf); },
       "*** Error : VF file OUT.vf is a device: glymix does not replace it"},
      {"a directory", [](const fs::path& vf) { fs::create_directory(vf); },
       "*** Error : VF file OUT.vf is a directory: glymix does not replace it"},
      {"a write-protected file",
       [](const fs::path& vf) {
         testing::WriteFileBytes(vf, "earlier");
         fs::permissions(vf, fs::perms::owner_read | fs::perms::group_read);
       },
       "*** Error : VF file OUT.vf is write-protected: glymix does not replace it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("T.TBF", kTable);
    dir.Write("F.PL", kFont);
    dir.Write("OUT.VPL", "earlier");
    c.make(dir.path() / "OUT.vf");
    const fs::file_type before = fs::symlink_status(dir.path() / "OUT.vf").type();
    std::ostringstream console;
    EXPECT_EQ(RunGlymix({"T"}, console, HostEnvironment{}), 2);
    EXPECT_TRUE(HasLine(console.str(), c.error)) << console.str();
    // Nothing was written: not the VPL before it, not the saved table.
    EXPECT_EQ(ReadFileBytes(dir.path() / "OUT.VPL"), "earlier");
    EXPECT_FALSE(fs::exists(dir.path() / "S.TBF"));
    EXPECT_FALSE(fs::exists(dir.path() / "OUT.tfm"));
    EXPECT_EQ(fs::symlink_status(dir.path() / "OUT.vf").type(), before);
    if (before == fs::file_type::regular) {
      EXPECT_EQ(ReadFileBytes(dir.path() / "OUT.vf"), "earlier");
    }
  }
}

TEST(OutputReplace, AReplacedFileKeepsItsPermissionBits) {
  TempDir dir;
  dir.Write("T.TBF", kTable);
  dir.Write("F.PL", kFont);
  for (const char* name : {"OUT.VPL", "OUT.vf", "OUT.tfm", "S.TBF"}) dir.Write(name, "earlier");
  fs::permissions(dir.path() / "OUT.vf", fs::perms::owner_read | fs::perms::owner_write);
  fs::permissions(dir.path() / "OUT.VPL", fs::perms::owner_all | fs::perms::group_read);
  ::chmod((dir.path() / "S.TBF").c_str(), 0664);
  std::ostringstream console;
  EXPECT_EQ(RunGlymix({"T"}, console, HostEnvironment{}), 0) << console.str();
  EXPECT_NE(ReadFileBytes(dir.path() / "OUT.vf"), "earlier");
  EXPECT_EQ(Mode(dir.path() / "OUT.vf"), 0600u);
  EXPECT_EQ(Mode(dir.path() / "OUT.VPL"), 0740u);
  EXPECT_EQ(Mode(dir.path() / "S.TBF"), 0664u);
}

// A /L name that is not replaced says why, and the LOG goes under its
// default name instead.
TEST(OutputReplace, ALogNameThatIsAFifoSaysWhyAndTheLogTakesItsDefaultName) {
  TempDir dir;
  dir.Write("T.TBF", kTable);
  dir.Write("F.PL", kFont);
  ASSERT_EQ(::mkfifo((dir.path() / "FF.LOG").c_str(), 0644), 0);
  std::ostringstream console;
  EXPECT_EQ(RunGlymix({"T", "/L:FF"}, console, HostEnvironment{}), 1);
  // A message of the command line reaches the console only.
  EXPECT_NE(console.str().find("*** Error: file (FF.LOG) cannot be opened\n"
                               "           Not replaced: it is a FIFO\n"),
            std::string::npos)
      << console.str();
  EXPECT_TRUE(fs::exists(dir.path() / "T.LOG"));
  EXPECT_EQ(fs::symlink_status(dir.path() / "FF.LOG").type(), fs::file_type::fifo);
}

}  // namespace
}  // namespace glymix
