#pragma once
// One run of glymix: it owns the run state, the reporter and the LOG, the
// font model, the script reader and the per-font options, so that any
// number of runs can be made in one process. Only the run sequence (and
// the tests and the fuzzer that drive it) sees it; every stage below takes
// the reporter and the part of the model it works on.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/date_text.h"
#include "base/reporter.h"
#include "base/run_log.h"
#include "base/run_state.h"
#include "model/font_model.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/input_files.h"
#include "platform/output_lock.h"
#include "platform/run_output_files.h"
#include "script/script.h"

namespace glymix {

// What the run takes from the host environment.
struct HostEnvironment {
  std::optional<std::string> glymixVariable;   // GLYMIX
  std::optional<std::string> sourceDateEpoch;  // SOURCE_DATE_EPOCH
  // The host's environment variables.
  static HostEnvironment FromProcess();
};

struct RunContext {
  RunContext(std::ostream& consoleOut, HostEnvironment environment)
      : console(consoleOut), env(std::move(environment)),
        log(state, console, files, mapTableName, defaultOutputDir), report(state, log),
        script(report, defaultDirs, inputs) {
    model.Reset();
  }
  RunContext(const RunContext&) = delete;
  RunContext& operator=(const RunContext&) = delete;

  // "Now" for the dates the outputs carry.
  DateTime Now() const { return glymix::Now(env.sourceDateEpoch); }

  Console console;
  HostEnvironment env;
  RunState state;

  // Results of the parameter processing.
  std::string mapTableName;
  std::string defaultOutputDir;          // at most 255
  std::vector<std::string> defaultDirs;  // at most 20
  // /I: the font goes into the user's TeX tree.
  bool install = false;

  // The files the run read; the output files never replace one of them.
  InputFiles inputs;
  // The folders the run writes into, locked against another run from the
  // check of the output names on; released after the LOG is closed.
  OutputLock outputLock;
  // Removes the files the outputs replace; waits for that when the run
  // context goes.
  ReplacedFileRemoval replacedFiles;
  RunOutputFiles files{inputs, replacedFiles};
  RunLog log;
  Reporter report;
  FontModel model;
  Script script;
  long double tableScale = 1.0L;
  // An output would take the place of another output or of an input: no
  // output is written.
  bool outputsClash = false;
  // The VPL is in place: a console that fails after it leaves a usable run.
  bool vplWritten = false;
  // /Q or --quiet: no list of errors and warnings on standard error.
  bool quiet = false;
  // The VF and TFM files and the .fd file that the run wrote (empty when
  // it wrote none).
  std::string vfWritten;
  std::string tfmWritten;
  std::string fdWritten;
};

}  // namespace glymix
