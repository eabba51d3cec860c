#pragma once
// The one output path of every message: the console under `consoleEcho`
// and the LOG file under `logEnabled`, opened on first use.

#include <string>

#include "driver/run_state.h"
#include "platform/console.h"
#include "platform/text_file.h"

namespace glymix {

class RunLog {
 public:
  // `mapTableName` and `defaultOutputDir` name the LOG file when it is
  // opened by the first message.
  RunLog(RunState& state, Console& console, const std::string& mapTableName,
         const std::string& defaultOutputDir)
      : state_(state), console_(console), mapTableName_(mapTableName),
        defaultOutputDir_(defaultOutputDir) {}

  void LogMessage(const std::string& text);
  void CloseLog();
  // Opens the LOG file under a given name (/L); false when it cannot be
  // created.
  bool OpenNamed(const std::string& fileName);
  // The name of the LOG file the first message opens.
  std::string DefaultLogName() const;

 private:
  void Open(const std::string& fileName);
  RunState& state_;
  Console& console_;
  const std::string& mapTableName_;
  const std::string& defaultOutputDir_;
  TextOutputFile file_;
};

}  // namespace glymix
