#pragma once
// One run of glymix: it owns the run state, the font model, the log, the
// script reader and the macro state, so that any number of runs can be
// made in one process.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "driver/number_format.h"
#include "driver/run_log.h"
#include "driver/run_state.h"
#include "model/font_model.h"
#include "platform/console.h"
#include "script/macro_language.h"
#include "script/script_variable.h"
#include "script/source_reader.h"

namespace glymix {

// What the run takes from the host environment.
struct HostEnvironment {
  std::optional<std::string> glymixVariable;   // GLYMIX
  std::optional<std::string> sourceDateEpoch;  // SOURCE_DATE_EPOCH
  // The host's environment variables.
  static HostEnvironment FromProcess();
};

// The effective per-font options of the font being processed.
struct FontOptions {
  uint8_t trace = 0;
  IncludeCharMode includeChar = IncludeCharMode::NoLigTable;
  bool ligTable = true;
  bool newDiscard = false;
};

struct RunContext {
  RunContext(std::ostream& consoleOut, HostEnvironment environment)
      : console(consoleOut), env(std::move(environment)),
        log(state, console, mapTableName, defaultOutputDir), reader(*this) {
    model.Reset();
  }
  RunContext(const RunContext&) = delete;
  RunContext& operator=(const RunContext&) = delete;

  Console console;
  HostEnvironment env;
  RunState state;

  // Results of the parameter processing.
  std::string mapTableName;
  std::string defaultOutputDir;          // at most 127
  std::vector<std::string> defaultDirs;  // at most 20

  RunLog log;
  FontModel model;
  VariableList variables;
  IfState ifState;
  SourceReader reader;
  FontOptions fontOptions;
  long double tableScale = 1.0L;

  // Shorthands used by every reporter.
  void Log(const std::string& text) { log.LogMessage(text); }
  void LogError(const std::string& text) {
    log.LogMessage(text);
    state.errorFlag = true;
  }
  std::string CharCode(uint8_t c) const { return FormatCharCode(c, model.settings); }
};

}  // namespace glymix
