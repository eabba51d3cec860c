#pragma once
// The macro language that every script file may use (IF family, CASE,
// VARIABLE, ASSIGN, LOAD, ENDLOAD, ENDINPUT, HALTPGM, COMMENT, MESSAGE),
// carried out inside GetOperator, so parsers only see their own operators.

#include <array>
#include <cstdint>
#include <string>

#include "base/limits.h"
#include "script/source_reader.h"

namespace glymix {

struct Script;


struct IfFrame {
  uint8_t state = 0;  // 0 false, 1 true, 2/3 CASE unmatched, 4/5 CASE matched
  int32_t caseInt = 0;
  std::string caseString;  // at most 127
  bool active = false;
  bool elseSeen = false;
};

struct IfState {
  int ifLevel = 0;
  int skipDepth = 0;
  std::array<IfFrame, kMaxIfLevel + 1> frames{};  // levels 1..50
  void Reset() { ifLevel = 0; skipDepth = 0; }
};

// The operator stream of every parser.
OperatorResult GetOperator(Script& script, OperatorBuffer& op);

// Cuts a long name to 16 and replaces an empty one, with warnings.
void CheckVariableName(Script& script, std::string& name);
// Creates or redefines one variable; its warnings begin with `subject`
// ("VARIABLE INTEGER/N").
void DefineVariable(Script& script, const std::string& name, const std::string& typeKeyword,
                    const std::string& valueText, const std::string& subject);
// A command-line NAME=VALUE[/type] definition.
void DefineCommandLineVariable(Script& script, const std::string& parameter);

}  // namespace glymix
