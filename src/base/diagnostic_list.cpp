#include "base/diagnostic_list.h"

#include <utility>

#include "base/limits.h"

namespace glymix {
namespace {

std::string Counted(int n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

bool SamePosition(const SourcePosition& a, const SourcePosition& b) {
  return a.file == b.file && a.line == b.line;
}

}  // namespace

DiagnosticList::Fate DiagnosticList::Counts(bool error, const SourcePosition& at, int code,
                                            std::string_view tail) {
  if (error)
    ++errors_;
  else
    ++warnings_;
  if (!items_.empty()) {
    // The same message for the next code continues the run of the last.
    Diagnostic& last = items_.back();
    const int lastCode = last.perCode.code + last.runLength;
    if (last.perCode.code >= 0 && code == lastCode + 1 && error == last.error &&
        SamePosition(last.at, at) && tail == last.perCode.tail) {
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

void DiagnosticList::Add(Diagnostic d) {
  switch (Counts(d.error, d.at, d.perCode.code, d.perCode.tail)) {
    case Fate::Joined: JoinedCodeText(d.perCode.codeText); break;
    case Fate::Kept: Keep(std::move(d)); break;
    case Fate::Unlisted: break;
  }
}

std::string DiagnosticLine(bool error, const SourcePosition& at, const std::string& text) {
  const char* kind = error ? "error: " : "warning: ";
  if (!at.Known()) return std::string("glymix: ") + kind + text;
  return at.Text() + ": " + kind + text;
}

std::vector<std::string> DiagnosticList::Lines(const std::string& logName) const {
  std::vector<std::string> lines;
  for (const Diagnostic& d : items_) {
    if (d.runLength == 0) {
      lines.push_back(DiagnosticLine(d.error, d.at, d.text));
    } else {
      lines.push_back(DiagnosticLine(
          d.error, d.at, "codes " + d.perCode.codeText + " to " + d.lastCodeText + d.perCode.tail));
    }
  }
  if (unlisted_ > 0)
    lines.push_back("glymix: note: " + Counted(unlisted_, "more message") + " not listed here" +
                    (logName.empty() ? "" : "; see " + logName));
  if (!empty()) lines.push_back(SummaryLine(logName));
  return lines;
}

std::string DiagnosticList::SummaryLine(const std::string& logName) const {
  std::string line = Counted(errors_, "error") + ", " + Counted(warnings_, "warning");
  if (!logName.empty()) line += "; see " + logName;
  return line;
}

}  // namespace glymix
