#pragma once
// Running another program of the TeX installation (mktexlsr) and waiting
// for it, its input and output on /dev/null: the run reports the outcome
// in its own words.

#include <string>
#include <vector>

namespace glymix {

// The exit status of argv[0] (looked up in PATH) run with its arguments;
// -1 when it cannot be started or does not end normally.
int RunQuietly(const std::vector<std::string>& argv);

}  // namespace glymix
