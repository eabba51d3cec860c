#pragma once
// Reads the MAP TABLE and hands each top-level operator to its handler.
// Also holds the sub-list loops that every operator handler of the MAP
// TABLE and of the font data files shares.

#include <string>

#include "model/font_model.h"
#include "script/macro_language.h"
#include "script/script.h"
#include "script/source_reader.h"

namespace glymix {

void ReadMapTable(Script& script, FontModel& model, const std::string& name);

namespace table_reading {

// A sub-list where the operator takes none: the error's first line (after
// its prefix), then "with sub-lists. Parameter <name> is ignored" (end as
// given); errorFlag.
void NestedListError(Script& script, const std::string& text, const std::string& name,
                     const char* end = " is ignored");

// A name that begins a top-level operator of a MAP TABLE or a font's
// property list and is no sub-operator of the list `list`: met inside
// it, it shows that the list was not closed.
bool OnlyAtTopLevel(const std::string& list, const std::string& name);

// The sub-list loop of an operator read with result r: every sub-operator
// (result OperatorOpen or OperatorClosed) goes to handle(result, depth),
// which may change depth; ")" closes one level, the end of the input
// ends the loop with its error. An operator that can stand only at the
// top level ends the loop: the list was not closed, and that operator is
// read next at the top level.
template <class Handler>
void ForEachSubOperator(Script& script, OperatorResult r, OperatorBuffer& op, Handler&& handle) {
  int depth = r == OperatorResult::OperatorOpen ? 1 : 0;
  const std::string list = op.name;
  while (depth > 0) {
    const OperatorResult s = GetOperator(script, op);
    switch (s) {
      case OperatorResult::ListClosed:
        --depth;
        break;
      case OperatorResult::EndOfInput:
        script.source.ReportUnfinishedOperator();
        depth = 0;
        break;
      default:
        // Every top-level name has six letters at least; most records fewer.
        if (op.name.size() >= 6 && OnlyAtTopLevel(list, op.name)) {
          script.source.ResumeAtTopLevel(op, s, depth);
          depth = 0;
          break;
        }
        handle(s, depth);
        break;
    }
  }
}

// The report on a file looked for under `name`: "File <path> is used to
// load <what>", or, when none was found (an empty path), the severe error
// "Unable to open file : <name>". True when it was found.
bool ReportFileFound(Script& script, const std::string& name, const std::string& path,
                     const std::string& what);

// Finds and opens the main file of a reading (default extension given),
// logging "File <path> is used to load <what>"; when it cannot be found
// that is a severe error and the result is false.
bool OpenScriptFile(Script& script, const std::string& name, const std::string& extension,
                    const std::string& what);

// The top level of a script file: every operator goes to handle(r, op)
// until the file and all it loads are read; a ")" there is reported.
template <class Handler>
void ReadScriptFile(Script& script, Handler&& handle) {
  OperatorBuffer op;
  while (!script.source.SourceStackEmpty()) {
    const OperatorResult r = GetOperator(script, op);
    if (r == OperatorResult::ListClosed) {
      script.report.Report(Message::Error("Illegal \")\" is ignored").AtSource());
    } else if (r == OperatorResult::EndOfInput) {
      if (!op.name.empty() || op.length > 0) script.source.ReportUnfinishedOperator();
      break;
    } else {
      handle(r, op);
    }
  }
}

// "Unknown operator is ignored :" with the operator skipped.
void UnknownOperator(Script& script, OperatorResult r, OperatorBuffer& op);

}  // namespace table_reading
}  // namespace glymix
