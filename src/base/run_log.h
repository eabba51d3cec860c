#pragma once
// The one output path of every message line: the console under
// `consoleEcho` and the LOG file under `logEnabled`, opened on first use.
// The LOG holds at most kMaxLogBytes and, past that, the room of
// kLogClosingRoom for the lines that end the run; what comes after is
// dropped.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/limits.h"
#include "base/line_sink.h"
#include "base/run_state.h"

namespace glymix {

class RunLog {
 public:
  // `mapTableName` and `defaultOutputDir` name the LOG file when it is
  // opened by the first message; `files` creates it.
  RunLog(RunState& state, LineSink& console, LineFileFactory& files,
         const std::string& mapTableName, const std::string& defaultOutputDir)
      : state_(state), console_(console), files_(files), mapTableName_(mapTableName),
        defaultOutputDir_(defaultOutputDir) {}

  void LogMessage(const std::string& text);
  // Lines given as pieces (a prefix or an indent, and the text), with no
  // string per line unless the console shows them. Inline for a LOG that
  // is open and far from its limit: a flood of warnings comes this way,
  // all the lines of a message at once.
  void LogLines(std::span<const LinePieces> lines) {
    std::uint64_t size = 0;
    for (const LinePieces& l : lines) size += l.head.size() + l.text.size() + 2;  // and CR LF
    if (!state_.consoleEcho && state_.logOpen && state_.logEnabled && !withheld_ &&
        bytes_ + size <= kMaxLogBytes) {
      bytes_ += size;
      file_->WriteLines(lines);
      return;
    }
    for (const LinePieces& l : lines) LogLine(l);
  }
  void CloseLog();
  // Opens the LOG file under a given name (/L); false when it cannot be
  // created.
  bool OpenNamed(const std::string& fileName);
  // The name of the LOG file the first message opens.
  std::string DefaultLogName() const;
  // The name of the LOG file: the open one, else the one the first
  // message opens.
  std::string FileName() const;
  // The LOG file is dropped unwritten (an earlier file of its name stays
  // as it was); later messages reach the console only.
  void Withhold();
  bool withheld() const { return withheld_; }
  // The LOG has grown to its limit.
  bool LimitReached() const { return limitReached_; }
  // The name of the LOG file the run wrote (also once it is closed); ""
  // when none was opened or it was withheld.
  std::string WrittenName() const { return withheld_ ? std::string() : fileName_; }

 private:
  void Open(const std::string& fileName);
  // Opens the LOG for the first line and counts a line of `length`
  // characters; false when it is not to be written (no LOG, or beyond
  // the limit's room).
  bool Takes(std::size_t length);
  // One line of pieces to the console and the LOG, as LogMessage.
  void LogLine(const LinePieces& line);
  RunState& state_;
  LineSink& console_;
  LineFileFactory& files_;
  const std::string& mapTableName_;
  const std::string& defaultOutputDir_;
  std::unique_ptr<LineFile> file_;
  std::string fileName_;  // of the open LOG file
  bool withheld_ = false;
  std::uint64_t bytes_ = 0;  // written into the LOG file, line ends included
  bool limitReached_ = false;
  std::string line_;  // a line of pieces, as the console is given it
};

}  // namespace glymix
