#pragma once
// A fixture for the script reader's tests: a run context working in a
// temporary directory, with small script files written there and pushed
// onto the source stack, and the console and LOG lines read back.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "script/macro_language.h"
#include "script/source_reader.h"
#include "script/value_conversion.h"
#include "unit/test_context.h"

namespace glymix::testing {

class ScriptTest : public ::testing::Test {
 protected:
  RunContext& ctx() { return t_.ctx; }
  SourceReader& reader() { return t_.ctx.script.source; }

  void Write(const std::string& name, const std::string& text) { dir_.Write(name, text); }
  // Writes the file and makes it the current source.
  void Push(const std::string& name, const std::string& text) {
    Write(name, text);
    reader().PushSource(name);
  }

  std::vector<std::string> Console() const { return t_.ConsoleLines(); }
  // Console lines written since the last call.
  std::vector<std::string> NewConsole() {
    std::vector<std::string> all = t_.ConsoleLines();
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
    seen_ = all.size();
    return fresh;
  }

  // From now on messages also go to the LOG file NONAME.LOG.
  void EnableLog() { ctx().state.logEnabled = true; }
  // Closes the LOG file and returns its lines.
  std::vector<std::string> LogLines() {
    ctx().log.CloseLog();
    std::ifstream in((dir_.path() / "NONAME.LOG").string(), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

  // The position report, as it follows an error while a script is read.
  void ReportPosition() {
    ScriptReading reading(ctx().report);
    ctx().report.ReportPosition();
  }

  // Defines a variable directly, as the macro language would.
  ScriptVariable& Var(const std::string& name, VariableType type) {
    ScriptVariable* v = ctx().script.variables.Find(name);
    if (v == nullptr) v = &ctx().script.variables.AddFront(name);
    v->type = type;
    return *v;
  }

  TempDir dir_;
  TestContext t_;
  std::size_t seen_ = 0;
};

using Lines = std::vector<std::string>;

}  // namespace glymix::testing
