#pragma once
// The errors and warnings of a run as a list for standard error, in the
// form make, Emacs and Vim read:
//
//   FILE:LINE: error: TEXT
//   FILE:LINE: warning: TEXT
//   glymix: error: TEXT            (no position)
//
// and a summary line with the counts. The same warning for a run of
// consecutive codes at one position is one line with the range; the LOG
// keeps each message.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/source_position.h"

namespace glymix {

// A message about one code that may join others into a range: the code,
// its text ("C a") and what follows it (" of font D 1 (cmti10): occupied
// already"); one alone is written as its message's own text.
struct CodeRun {
  int code = -1;  // -1: the message is not about one code
  std::string codeText;
  std::string tail;
};

// The same as a message carries it: its tail is the reporter's text, which
// lives until the message is reported (most are the same for many codes).
struct CodeRunView {
  int code = -1;
  std::string codeText;
  std::string_view tail;
};

struct Diagnostic {
  bool error = false;
  SourcePosition at;
  std::string text;  // one line
  CodeRun perCode;
  // The codes after perCode.code that joined it, and the text of the last.
  int runLength = 0;
  std::string lastCodeText;
};

class DiagnosticList {
 public:
  // Counts it and keeps it: as the end of the run of codes the last one
  // began, or as a line of its own while there are fewer than
  // kMaxListedDiagnostics.
  void Add(Diagnostic d);
  // Counts one and tells whether Keep must be given it: false when it
  // joined the last run of codes or the list is full. A message's text is
  // built only when it is kept.
  bool Counts(bool error, const SourcePosition& at, int code, std::string_view codeText,
              std::string_view tail);
  // Keeps one that Counts asked for.
  void Keep(Diagnostic d) { items_.push_back(std::move(d)); }
  int errors() const { return errors_; }
  int warnings() const { return warnings_; }
  bool empty() const { return errors_ + warnings_ == 0; }
  const std::vector<Diagnostic>& items() const { return items_; }

  // The lines for standard error, ranges joined; then the summary, which
  // names the LOG file when one was written.
  std::vector<std::string> Lines(const std::string& logName) const;
  // "2 errors, 3 warnings; see romital.log".
  std::string SummaryLine(const std::string& logName) const;

 private:
  std::vector<Diagnostic> items_;
  int errors_ = 0;
  int warnings_ = 0;
  int unlisted_ = 0;  // beyond kMaxListedDiagnostics
};

// One GNU-form line.
std::string DiagnosticLine(bool error, const SourcePosition& at, const std::string& text);

}  // namespace glymix
