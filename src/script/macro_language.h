#pragma once
// The macro language that every script file may use (IF family, CASE,
// VARIABLE, ASSIGN, LOAD, ENDLOAD, ENDINPUT, HALTPGM, COMMENT, MESSAGE),
// carried out inside GetOperator, so parsers only see their own operators.

#include <array>
#include <cstdint>
#include <string>

#include "script/source_reader.h"

namespace glymix {

struct RunContext;

constexpr int kMaxIfLevel = 50;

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
OperatorResult GetOperator(RunContext& ctx, OperatorBuffer& op);

// Cuts a long name to 16 and replaces an empty one, with warnings.
void CheckVariableName(RunContext& ctx, std::string& name);
// Creates or redefines one variable; `prefix` starts its messages.
void DefineVariable(RunContext& ctx, const std::string& name, const std::string& typeKeyword,
                    const std::string& valueText, const std::string& prefix);
// A command-line NAME=VALUE[/type] definition.
void DefineCommandLineVariable(RunContext& ctx, const std::string& parameter);

}  // namespace glymix
