#pragma once
// One generated MAP TABLE run for real: glymix on the table in a fresh
// directory, then vptovf on the VPL, and the verdict the users' rule
// gives: when glymix calls the run a success, vptovf compiles the VPL
// without a message but its rounding notes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "font_source.h"
#include "table_generator.h"
#include "tex_tools.h"

namespace glymix_gen {

// Whether glymix calls its run a success: exit status 0. (A run checks
// apart that the console's summary line agrees with the status.)
bool GlymixSucceeded(const glymix_it::ToolResult& glymix);

// The lines of vptovf's output other than its notes "I had to round some
// heights by X units." (and the like for depths and italic corrections).
std::vector<std::string> VptovfComplaints(const std::string& output);

// The "kind by X" of every "I had to round some <kind> by X units." line
// of vptovf's output, and of every "vptovf rounds some <kind> by X
// units." warning in glymix's LOG, in order.
std::vector<std::string> VptovfRoundings(const std::string& vptovfOutput);
std::vector<std::string> AnnouncedRoundings(const std::string& log);

// Whether a program's error output holds a report of AddressSanitizer or
// UndefinedBehaviorSanitizer.
bool HasSanitizerReport(const std::string& err);

// What a run's failure is about: its first complaint with the numbers and
// the line number taken out, so that runs with the same fault share it.
std::string ComplaintClass(const std::string& complaint);

struct RunOptions {
  std::filesystem::path glymix;  // the executable
  int timeoutSeconds = 30;       // longer is a hang
  // Keep the run directory: always, or only when the run fails.
  enum class Keep { Never, Failures, Always } keep = Keep::Never;
};

struct RunResult {
  enum class Verdict {
    Passed,             // glymix succeeded and vptovf took its VPL in silence
    GlymixGaveErrors,   // glymix reported errors: nothing is owed
    SetupFailed,        // the run could not be prepared
    Crashed,            // glymix ended by a signal
    Hung,               // glymix ran past the time limit
    SanitizerReport,    // glymix's error output holds a sanitizer report
    NoVpl,              // glymix succeeded but wrote no VPL
    VptovfComplained,   // vptovf printed more than its rounding notes
    VptovfFailed,       // vptovf ended with an error status or wrote no files
    StatusDisagrees,    // the exit status and the console's summary disagree
    VfDiffers,          // glymix's VF or TFM file is not vptovf's
    RoundingUnannounced,  // vptovf rounds what glymix did not announce, or
                          // glymix announces what vptovf does not round
  };
  Verdict verdict = Verdict::SetupFailed;
  GeneratedTable table;
  std::filesystem::path dir;  // kept, or empty
  std::string setupError;
  glymix_it::ToolResult glymix;
  std::string log;  // glymix's LOG file
  glymix_it::ToolResult vptovf;
  std::vector<std::string> complaints;

  bool Failed() const { return verdict != Verdict::Passed && verdict != Verdict::GlymixGaveErrors; }
  // The kind of failure, for counting: the verdict and, for vptovf, the
  // class of its first complaint.
  std::string Class() const;
  // The classes of all vptovf's messages, each once: a run can show
  // several faults. The lines vptovf echoes from the VPL are left out.
  std::vector<std::string> ComplaintClasses() const;
  // All that is needed to see and replay the failure: seed, table, the
  // tail of glymix's LOG, vptovf's messages.
  std::string Report() const;
};

const char* VerdictName(RunResult::Verdict verdict);

RunResult RunGeneratedTable(const GeneratedTable& table, const FontSource& fonts, const RunOptions& options);

}  // namespace glymix_gen
