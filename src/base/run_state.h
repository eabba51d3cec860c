#pragma once
// The run-wide flags.

namespace glymix {

struct RunState {
  bool logOpen = false;
  bool logEnabled = false;
  bool consoleEcho = true;
  bool errorFlag = false;    // some error was reported
  bool severeError = false;  // no VPL output
  bool inScript = false;     // a script file is being read
};

}  // namespace glymix
