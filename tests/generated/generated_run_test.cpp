// The verdict on a generated run: what counts as glymix's success, which
// lines of vptovf are allowed, and whole runs of stand-ins for glymix
// that crash, hang, report a sanitizer finding or write a faulty VPL.

#include <gtest/gtest.h>

#include <filesystem>

#include "generated_run.h"
#include "tex_tools.h"

namespace fs = std::filesystem;

namespace glymix_gen {
namespace {

// The output text plays no part in the result: the same `run.out` stays in place while only the
// status changes.
TEST(RunVerdict, SuccessIsExitStatusZero) {
  glymix_it::ToolResult run;
  run.status = 0;
  run.out = "This is Glymix\nFile OUT.VPL is used for OUTPUT data\n";
  EXPECT_TRUE(GlymixSucceeded(run));
  // 124 is the status `timeout` returns when it cuts a program off, and 139 is the shell's 128 +
  // 11 for a segmentation fault, so neither may pass as success.
  for (const int status : {1, 2, 124, 139}) {
    run.status = status;
    EXPECT_FALSE(GlymixSucceeded(run)) << status;
  }
}

TEST(RunVerdict, OnlyTheRoundingNotesOfVptovfAreAllowed) {
  EXPECT_TRUE(VptovfComplaints("").empty());
  // The second line ends in CR LF and a blank line follows: neither the CR nor the blank line may
  // turn into a complaint.
  EXPECT_TRUE(VptovfComplaints("I had to round some heights by 0.0067711 units.\n"
                               "I had to round some depths by 0.0010000 units.\r\n\n")
                  .empty());
  // Four lines go in and three come out, in order. The last one lacks "by X units.", so it is not
  // a rounding note and stays a complaint.
  const std::vector<std::string> c = VptovfComplaints(
      "I had to round some heights by 0.0067711 units.\n"
      "This character already appeared in a LIGTABLE LABEL (line 412).\n"
      "(CHARACTER C a (NEXTLARGER \n"
      "I had to round some heights\n");
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0], "This character already appeared in a LIGTABLE LABEL (line 412).");
  EXPECT_EQ(c[2], "I had to round some heights");
}

TEST(RunVerdict, ComplaintsOfOneKindShareAClass) {
  EXPECT_EQ(ComplaintClass("This character already appeared in a LIGTABLE LABEL (line 412)."),
            ComplaintClass("This character already appeared in a LIGTABLE LABEL (line 9)."));
  // The whole of 17.000, point included, becomes a single #.
  EXPECT_EQ(ComplaintClass("The relative dimension 17.000 is too large."), "The relative dimension # is too large.");
  EXPECT_EQ(ComplaintClass("Infinite ligature loop starting with '141 and '142!"),
            "Infinite ligature loop starting with '# and '#!");
  EXPECT_NE(ComplaintClass("Empty stack cannot be popped (line 5)."), ComplaintClass("Junk after property value (line 5)."));
}

// One row of the test below. `name` is also the file name of the script, so it has to be unique
// and usable in a path.
struct StandIn {
  const char* name;
  const char* script;  // the shell commands the stand-in for glymix runs in the run directory
  RunResult::Verdict verdict;
  bool needsVptovf;
};

// Each stand-in gets the verdict it provokes; a failed run keeps its
// directory (Keep::Failures), a run that owes nothing does not.
TEST(GeneratedRun, StandInsForGlymixGetTheirVerdicts) {
  if (!glymix_it::HaveTool("timeout")) GTEST_SKIP() << "timeout is not installed";
  // Where several verdicts could fit, the row fixes which one wins: the sanitizer case also exits
  // with 1 and prints no summary. In "unannounced" the heights 0.01 to 0.09 and 0.010 to 0.017
  // make 16 different values (0.01 comes twice), but a TFM file has room for 15 besides zero, so
  // vptovf has to round and no LOG announces it.
  const StandIn kCases[] = {
      {"hangs", "sleep 30", RunResult::Verdict::Hung, false},
      {"crashes", "kill -SEGV $$", RunResult::Verdict::Crashed, false},
      {"sanitizer", "echo '==1==ERROR: AddressSanitizer: heap-buffer-overflow' >&2; exit 1",
       RunResult::Verdict::SanitizerReport, false},
      {"summary but 0", "echo 'There were errors in creating *.VPL file'; exit 0",
       RunResult::Verdict::StatusDisagrees, false},
      {"1 but no summary", "exit 1", RunResult::Verdict::StatusDisagrees, false},
      {"errors", "echo 'There were errors in creating *.VPL file'; exit 1",
       RunResult::Verdict::GlymixGaveErrors, false},
      {"novpl", "exit 0", RunResult::Verdict::NoVpl, false},
      {"good",
       "printf '(DESIGNSIZE R 10.0)\\n(CHARACTER C A (CHARWD R 0.5))\\n' > OUT.VPL;"
       " vptovf OUT.VPL OUT.vf OUT.tfm >/dev/null",
       RunResult::Verdict::Passed, true},
      {"other vf",
       "printf '(DESIGNSIZE R 10.0)\\n(CHARACTER C A (CHARWD R 0.5))\\n' > OUT.VPL;"
       " vptovf OUT.VPL OUT.vf OUT.tfm >/dev/null; echo x >> OUT.vf",
       RunResult::Verdict::VfDiffers, true},
      {"unannounced",
       "for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17; do"
       " echo \"(CHARACTER D $i (CHARHT R 0.0$i))\"; done > OUT.VPL;"
       " vptovf OUT.VPL OUT.vf OUT.tfm >/dev/null",
       RunResult::Verdict::RoundingUnannounced, true},
      {"badpop",
       "printf '(MAPFONT D 0 (FONTNAME cmr10))\\n(CHARACTER C A (CHARWD R 0.5) (MAP (SETCHAR C A) (POP)))\\n' > OUT.VPL;"
       " vptovf OUT.VPL OUT.vf OUT.tfm >/dev/null 2>&1; exit 0",
       RunResult::Verdict::VptovfComplained, true},
  };
  const fs::path bin = glymix_it::MakeTempDir("glymix-standins");
  ASSERT_FALSE(bin.empty());
  // The table lists no fonts, so an empty source is enough to prepare the run.
  const FontSource noFonts;
  GeneratedTable table;
  table.text = "(OUTPUT OUT)\n";
  for (const StandIn& c : kCases) {
    SCOPED_TRACE(c.name);
    // Without vptovf just this row is left out; the rows that end before vptovf is needed still
    // run.
    if (c.needsVptovf && !glymix_it::HaveTool("vptovf")) continue;
    const fs::path exe = bin / c.name;
    // Some names contain spaces, so the path of the executable does too and must survive the way
    // the run starts it.
    glymix_it::WriteFileBytes(exe, std::string("#!/bin/sh\n") + c.script + "\n");
    fs::permissions(exe, fs::perms::owner_all);
    RunOptions options;
    options.glymix = exe;
    // Short enough to cut off `sleep 30` quickly, but the other scripts must finish within it as
    // well.
    options.timeoutSeconds = 1;
    options.keep = RunOptions::Keep::Failures;
    const RunResult r = RunGeneratedTable(table, noFonts, options);
    // Comparing names instead of enum values makes a mismatch readable in the test output.
    EXPECT_EQ(VerdictName(r.verdict), std::string(VerdictName(c.verdict))) << r.Report();
    EXPECT_EQ(!r.dir.empty(), r.Failed());
    if (r.verdict == RunResult::Verdict::VptovfComplained) {
      // The class has lost its line number, and the VPL text that vptovf echoes is no class of its
      // own; the report checked next still shows that text.
      EXPECT_EQ(r.ComplaintClasses(), std::vector<std::string>{"Empty stack cannot be popped"});
      EXPECT_NE(r.Report().find("(POP"), std::string::npos) << r.Report();
    }
    if (r.Failed()) {
      EXPECT_NE(r.Report().find("(OUTPUT OUT)"), std::string::npos);
    }
    // The error code overload keeps a failed removal from throwing.
    std::error_code ec;
    if (!r.dir.empty()) fs::remove_all(r.dir, ec);
  }
  std::error_code ec;
  fs::remove_all(bin, ec);
}

}  // namespace
}  // namespace glymix_gen
