#include "maptable/map_table_reader.h"

#include "driver/run_context.h"
#include "script/macro_language.h"

namespace glymix {

// TEMPORARY until the MAP TABLE operators land: opens the MAP TABLE and
// runs the operator stream to its end, so that the macro operators work
// in a real run; every other operator is dropped unreported.
void ReadMapTable(RunContext& ctx, const std::string& name) {
  const std::string path = ctx.reader.FindSourceFile(name, ".TBF");
  if (path.empty()) {
    ctx.LogError("*** Unable to open file : " + name);
    ctx.state.severeError = true;
    return;
  }
  ctx.Log("File " + path + " is used to load MAP TABLE");
  ctx.reader.PushSource(path);
  OperatorBuffer op;
  while (!ctx.reader.SourceStackEmpty()) GetOperator(ctx, op);
}

}  // namespace glymix
