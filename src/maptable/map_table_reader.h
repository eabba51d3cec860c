#pragma once
// Reads the MAP TABLE and hands each top-level operator to its handler.
// Also holds the small reporting and sub-list helpers that every operator
// handler of the MAP TABLE and of the font data files shares.

#include <initializer_list>
#include <string>

#include "script/macro_language.h"
#include "script/source_reader.h"

namespace glymix {

struct RunContext;

void ReadMapTable(RunContext& ctx, const std::string& name);

namespace table_reading {

// Logs the lines of a warning, then the position report; no error flag.
void Warn(RunContext& ctx, std::initializer_list<std::string> lines);
// Logs the lines of an error, then the position report; sets errorFlag.
void Fail(RunContext& ctx, std::initializer_list<std::string> lines);
// The position report, while a script file is being read.
void Position(RunContext& ctx);
// "*** Error : Unfinished operator (end-of-file)", with errorFlag.
void ReportUnfinished(RunContext& ctx);

// The sub-list loop of an operator read with result r: every sub-operator
// (result OperatorOpen or OperatorClosed) goes to handle(result, depth),
// which may change depth; ")" closes one level, the end of the input
// ends the loop with its error.
template <class Handler>
void ForEachSubOperator(RunContext& ctx, OperatorResult r, OperatorBuffer& op, Handler&& handle) {
  int depth = r == OperatorResult::OperatorOpen ? 1 : 0;
  while (depth > 0) {
    const OperatorResult s = GetOperator(ctx, op);
    switch (s) {
      case OperatorResult::ListClosed:
        --depth;
        break;
      case OperatorResult::EndOfInput:
        ReportUnfinished(ctx);
        depth = 0;
        break;
      default:
        handle(s, depth);
        break;
    }
  }
}

}  // namespace table_reading
}  // namespace glymix
