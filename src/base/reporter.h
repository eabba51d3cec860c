#pragma once
// The one reporting path of glymix. Every message has a kind, which fixes
// its prefix and what it does to the run's flags:
//
//   Info         no prefix                    no flag
//   Warning      "*** Warning : "             no flag
//   Error        "*** Error : "               sets errorFlag
//   Severe       "*** Error : "               sets errorFlag and severeError:
//                                             no VPL is written
//
// A message may take another prefix of its kind's family (the tight
// "*** Error: " of the reader and the command line, the bare "*** ", the
// "*** Internal Error : " of consistency failures); its continuation lines
// are indented by the width of its prefix unless they say otherwise. A
// message read from a script file can ask for the source position report
// (three lines, LOG only) that follows it while a script is being read.
//
// Every warning and error is also kept, with the position it came from, for
// the list on standard error (base/diagnostic_list.h): the position the
// message names, else the line the script reader stands at, else the
// position of the operator whose work is being done (PositionScope).

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/diagnostic_list.h"
#include "base/run_log.h"
#include "base/run_state.h"
#include "base/source_position.h"

namespace glymix {

enum class MessageKind : uint8_t { Info, Warning, Error, Severe };

enum class MessagePrefix : uint8_t {
  OfKind,     // "*** Warning : ", "*** Error : ", none for Info
  Tight,      // "*** Warning: ", "*** Error: "
  Bare,       // "*** "
  Internal,   // "*** Internal Error : "
  UserText,   // "*** Message : " (the MESSAGE operator)
  Warning,    // "*** Warning : " on a message of another kind: a warning's
              // text whose effect the run counts as an error
};

struct Message {
  MessageKind kind = MessageKind::Info;
  MessagePrefix prefix = MessagePrefix::OfKind;
  std::string text;  // the first line after its prefix
  struct Continuation {
    int indent;  // blanks in front; -1: the prefix's width
    std::string text;
    bool detail = false;  // too long for the one line of standard error
  };
  std::vector<Continuation> more;
  bool atSource = false;
  SourcePosition at;  // where it came from, when it names that itself
  CodeRunView perCode;  // the one code it is about, for ranges on standard error

  static Message Info(std::string text) { return {MessageKind::Info, std::move(text)}; }
  static Message Warning(std::string text) { return {MessageKind::Warning, std::move(text)}; }
  static Message Error(std::string text) { return {MessageKind::Error, std::move(text)}; }
  static Message Severe(std::string text) { return {MessageKind::Severe, std::move(text)}; }

  Message& Tight() { prefix = MessagePrefix::Tight; return *this; }
  Message& Bare() { prefix = MessagePrefix::Bare; return *this; }
  Message& Internal() { prefix = MessagePrefix::Internal; return *this; }
  Message& UserText() { prefix = MessagePrefix::UserText; return *this; }
  Message& WarningText() { prefix = MessagePrefix::Warning; return *this; }
  // A continuation line under the first line's text.
  Message& Then(std::string line) { more.push_back({-1, std::move(line)}); return *this; }
  // A continuation line that the LOG and the console show but the one
  // line on standard error leaves out (a search path, a listing).
  Message& ThenDetail(std::string line) {
    more.push_back({-1, std::move(line), true});
    return *this;
  }
  // A continuation line with its own indent.
  Message& Then(int indent, std::string line) {
    more.push_back({indent, std::move(line)});
    return *this;
  }
  // Followed by the source position while a script file is read.
  Message& AtSource() { atSource = true; return *this; }
  // Caused by what was written at `position`.
  Message& At(const SourcePosition& position) { at = position; return *this; }
  // About one code: on standard error, the same message for the next
  // codes joins it into "codes <first> to <last><tail>".
  // The tail must live until the message is reported.
  Message& PerCode(int code, std::string codeText, std::string_view tail) {
    perCode = {code, std::move(codeText), tail};
    return *this;
  }
  // The same, the code (0..255) written in the forms given, which costs
  // nothing until the list on standard error needs its text.
  Message& PerCode(uint8_t code, OutputCharForm charForm, OutputNumberForm numberForm,
                   std::string_view tail) {
    perCode.code = code;
    perCode.codeText.clear();
    perCode.tail = tail;
    perCode.textInForms = true;
    perCode.charForm = charForm;
    perCode.numberForm = numberForm;
    return *this;
  }

  // The prefix text and the lines as they are written.
  std::string_view PrefixText() const {
    switch (prefix) {
      case MessagePrefix::OfKind:
        switch (kind) {
          case MessageKind::Info: return {};
          case MessageKind::Warning: return "*** Warning : ";
          default: return "*** Error : ";
        }
      case MessagePrefix::Tight:
        return kind == MessageKind::Warning ? "*** Warning: " : "*** Error: ";
      case MessagePrefix::Bare: return "*** ";
      case MessagePrefix::Internal: return "*** Internal Error : ";
      case MessagePrefix::UserText: return "*** Message : ";
      case MessagePrefix::Warning: return "*** Warning : ";
    }
    return {};
  }
  std::vector<std::string> Lines() const;
  // The lines as one, for standard error: the text and its continuations.
  std::string OneLine() const;

 private:
  Message(MessageKind k, std::string t) : kind(k), text(std::move(t)) {}
};

// Whoever reads a script file tells where the input stands.
class PositionSource {
 public:
  virtual ~PositionSource() = default;
  // The lines of the position report (empty when nothing is being read).
  virtual std::vector<std::string> PositionLines() const = 0;
  // Where the input stands, as "line 3 of fan.tbf" ("" when no file is
  // open).
  virtual std::string LineAndFile() const = 0;
  // The file and line being read (unknown when none is).
  virtual SourcePosition Current() const = 0;
};

class Reporter {
 public:
  Reporter(RunState& state, RunLog& log) : state_(state), log_(log) {}
  Reporter(const Reporter&) = delete;
  Reporter& operator=(const Reporter&) = delete;

  void Report(const Message& message);
  // An informational line.
  void Info(const std::string& line) { Report(Message::Info(line)); }

  // The script reader that answers AtSource; null when there is none.
  void SetPositionSource(const PositionSource* source) { position_ = source; }
  // The position report alone (what an AtSource message ends with).
  void ReportPosition();
  // The severe error of a limit on the run's total work, `limit` as the
  // message names it ("10000 LOADs"), reached at `where` (as
  // PositionSource::LineAndFile gives it); then WorkLimitReached ends the
  // run. A LOG that grows past its limit stops the run this way at the
  // message that took it there.
  [[noreturn]] void StopAtWorkLimit(const std::string& limit, const std::string& where);

  // The position a message without one of its own is given outside the
  // script reader (see PositionScope).
  const SourcePosition& workPosition() const { return workPosition_; }
  void SetWorkPosition(const SourcePosition& at) { workPosition_ = at; }
  // The file name held for positions that point at it.
  const std::string* HoldFileName(const std::string& name) { return fileNames_.Hold(name); }

  RunState& state() { return state_; }
  RunLog& log() { return log_; }
  const DiagnosticList& diagnostics() const { return diagnostics_; }
  // A failure that ends the run, for the list on standard error.
  void NoteFailure(const std::string& text);

 private:
  SourcePosition PositionOf(const Message& message) const;

  RunState& state_;
  RunLog& log_;
  const PositionSource* position_ = nullptr;
  bool workStopped_ = false;  // a limit stop is reported
  SourcePosition workPosition_;
  SourceFileNames fileNames_;
  DiagnosticList diagnostics_;
  std::string line_;  // a line of a wide indent, made for the LOG
  // The lines of the message being written, handed to the LOG a few at a
  // time (kept here: made on the stack for every message they cost more
  // than they save).
  std::array<LinePieces, 8> pieces_;
};

// While it lives, messages without a position of their own (and not
// read from a script) are given `at`: the operator whose work is done.
// An unknown `at` leaves the position of an enclosing scope in force.
class PositionScope {
 public:
  PositionScope(Reporter& reporter, const SourcePosition& at)
      : reporter_(reporter), saved_(reporter.workPosition()) {
    if (at.Known()) reporter_.SetWorkPosition(at);
  }
  ~PositionScope() { reporter_.SetWorkPosition(saved_); }
  PositionScope(const PositionScope&) = delete;
  PositionScope& operator=(const PositionScope&) = delete;

 private:
  Reporter& reporter_;
  SourcePosition saved_;
};

// While it lives, one run flag holds the given value; then it gets back
// the value it had.
class FlagScope {
 public:
  FlagScope(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
  ~FlagScope() { flag_ = saved_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

// Messages reach the LOG only (listings, position reports, passes with
// SCREEN off).
class ConsoleEchoOff : public FlagScope {
 public:
  explicit ConsoleEchoOff(Reporter& reporter) : FlagScope(reporter.state().consoleEcho, false) {}
};

// A script file is being read: messages that ask for it are followed by
// the source position.
class ScriptReading : public FlagScope {
 public:
  explicit ScriptReading(Reporter& reporter) : FlagScope(reporter.state().inScript, true) {}
};

}  // namespace glymix
