#pragma once
// Reads the MAP TABLE and hands each top-level operator to its handler.
// Also holds the small reporting and sub-list helpers that every operator
// handler of the MAP TABLE and of the font data files shares.

#include <initializer_list>
#include <string>

#include "driver/run_context.h"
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
// A sub-list where the operator takes none: the error's first line, then
// "with sub-lists. Parameter <name> is ignored" (end as given); errorFlag.
void NestedListError(RunContext& ctx, const std::string& firstLine, const std::string& name,
                     const char* end = " is ignored");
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

// Finds and opens the main file of a reading (default extension given),
// logging "File <path> is used to load <what>"; when it cannot be found
// that is a severe error and the result is false.
bool OpenScriptFile(RunContext& ctx, const std::string& name, const std::string& extension,
                    const std::string& what);

// The top level of a script file: every operator goes to handle(r, op)
// until the file and all it loads are read; a ")" there is reported.
template <class Handler>
void ReadScriptFile(RunContext& ctx, Handler&& handle) {
  OperatorBuffer op;
  while (!ctx.reader.SourceStackEmpty()) {
    const OperatorResult r = GetOperator(ctx, op);
    if (r == OperatorResult::ListClosed) {
      Fail(ctx, {"*** Error : Illegal \")\" is ignored"});
    } else if (r == OperatorResult::EndOfInput) {
      if (!op.name.empty() || op.length > 0) ReportUnfinished(ctx);
      break;
    } else {
      handle(r, op);
    }
  }
}

// An operator that takes no sub-list reports one and is then carried out;
// what follows is read at this level.
void NoSubList(RunContext& ctx, OperatorResult r, const OperatorBuffer& op);
// "Unknown operator is ignored :" with the operator skipped.
void UnknownOperator(RunContext& ctx, OperatorResult r, OperatorBuffer& op);

}  // namespace table_reading
}  // namespace glymix
