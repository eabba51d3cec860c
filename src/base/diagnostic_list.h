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

#include "base/limits.h"
#include "base/number_format.h"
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
// Its code's text may be left to the list to make in the forms given,
// when it needs it: most messages of a flood are only counted.
struct CodeRunView {
  int code = -1;
  std::string codeText;
  std::string_view tail;
  bool textInForms = false;  // codeText is empty: the text is made in these
  OutputCharForm charForm = OutputCharForm::AllCode;
  OutputNumberForm numberForm = OutputNumberForm::Octal;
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
  // What Counts made of one: the end of the last run of codes (whose
  // JoinedCodeText it then gives), one for Keep, or one beyond the list.
  enum class Fate : uint8_t { Joined, Kept, Unlisted };
  // Counts one and tells what becomes of it. A message's text (and its
  // code's) is built only when it is kept. Inline: every warning of a
  // flood comes this way.
  Fate Counts(bool error, const SourcePosition& at, int code, std::string_view tail) {
    if (error)
      ++errors_;
    else
      ++warnings_;
    if (!items_.empty()) {
      // The same message for the next code continues the run of the last.
      Diagnostic& last = items_.back();
      if (last.perCode.code >= 0 && code == last.perCode.code + last.runLength + 1 &&
          error == last.error && at.file == last.at.file && at.line == last.at.line &&
          tail == last.perCode.tail) {
        ++last.runLength;
        return Fate::Joined;
      }
    }
    if (items_.size() >= kMaxListedDiagnostics) {
      ++unlisted_;
      return Fate::Unlisted;
    }
    return Fate::Kept;
  }
  // The text of the code that has just joined the last run.
  void JoinedCodeText(std::string_view codeText) { items_.back().lastCodeText = codeText; }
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
