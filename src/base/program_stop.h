#pragma once
// Ends a run at once with the given exit status (the macro language's
// HALTPGM); it unwinds to the run's caller, which returns the status, or
// the status of a failed run when an error was reported before the stop.

namespace glymix {

struct ProgramStop {
  int exitStatus = 0;
};

}  // namespace glymix
