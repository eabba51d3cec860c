#pragma once
// The script reader of one run, as every reader of an input file sees it:
// the stack of open files, the macro language's IF state and variables,
// the /U directories the files are searched in, the list of the files
// read, and the reporter that all of them report through.

#include <string>
#include <vector>

#include "base/reporter.h"
#include "platform/input_files.h"
#include "script/code_names.h"
#include "script/macro_language.h"
#include "script/script_variable.h"
#include "script/source_reader.h"

namespace glymix {

struct Script {
  Script(Reporter& reporter, const std::vector<std::string>& directories, InputFiles& read)
      : report(reporter), source(*this), defaultDirs(directories), inputs(read) {
    report.SetPositionSource(&source);
  }
  ~Script() { report.SetPositionSource(nullptr); }
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;

  Reporter& report;
  SourceReader source;
  VariableList variables;
  IfState ifState;
  const std::vector<std::string>& defaultDirs;
  // Every file the reader opens is noted here.
  InputFiles& inputs;
  // Conversion problems reported so far: a reader tells by it whether a
  // value converted.
  int conversionErrors = 0;
  // Font data files reported missing: the header font's is looked for
  // again as its font data, and is not reported twice.
  std::vector<std::string> missingFonts;
  // Where the glyph names of "N name" values are looked up (CodeNamesScope).
  const CodeNames* codeNames = nullptr;
};

}  // namespace glymix
