#pragma once
// A run that reaches a limit on its total work (base/limits.h) stops: the
// severe error names the limit and where the input stood
// (Reporter::StopAtWorkLimit), then this is thrown and the run ends at
// once, without a VPL, its LOG kept.

namespace glymix {

struct WorkLimitReached {};

}  // namespace glymix
