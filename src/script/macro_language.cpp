#include "script/macro_language.h"

#include "driver/run_context.h"

namespace glymix {

// Placeholders until the macro language lands.
OperatorResult GetOperator(RunContext& ctx, OperatorBuffer& op) {
  return ctx.reader.ReadOperatorHeader(op);
}
void CheckVariableName(RunContext&, std::string&) {}
void DefineVariable(RunContext&, const std::string&, const std::string&, const std::string&,
                    const std::string&) {}
void DefineCommandLineVariable(RunContext&, const std::string&) {}

}  // namespace glymix
