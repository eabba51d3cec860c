#pragma once
// The parameter sources: the GLYMIX environment variable, the command
// line and "@" parameter files, read as one stream of parameters.

#include <string>
#include <vector>

namespace glymix {

struct RunContext;

// Acts on every parameter: MAP TABLE name, variable definitions, /L, /O,
// /U, /V and /P. Everything reported here reaches the console only.
void ProcessParameters(RunContext& ctx, const std::vector<std::string>& args);

}  // namespace glymix
