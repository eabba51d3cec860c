#pragma once
// Reads the MAP TABLE and hands each top-level operator to its handler.

#include <string>

namespace glymix {

struct RunContext;

void ReadMapTable(RunContext& ctx, const std::string& name);

}  // namespace glymix
