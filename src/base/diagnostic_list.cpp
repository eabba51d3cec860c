#include "base/diagnostic_list.h"

#include <utility>

namespace glymix {
namespace {

std::string Counted(int n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

bool SamePosition(const SourcePosition& a, const SourcePosition& b) {
  return a.file == b.file && a.line == b.line;
}

// The next diagnostic continues the run that ends with `last`.
bool Continues(const Diagnostic& last, const Diagnostic& next) {
  return last.perCode.code >= 0 && next.perCode.code == last.perCode.code + 1 &&
         next.error == last.error && SamePosition(last.at, next.at) &&
         next.perCode.tail == last.perCode.tail;
}

}  // namespace

void DiagnosticList::Add(Diagnostic d) {
  if (d.error)
    ++errors_;
  else
    ++warnings_;
  items_.push_back(std::move(d));
}

std::string DiagnosticLine(bool error, const SourcePosition& at, const std::string& text) {
  const char* kind = error ? "error: " : "warning: ";
  if (!at.Known()) return std::string("glymix: ") + kind + text;
  return at.Text() + ": " + kind + text;
}

std::vector<std::string> DiagnosticList::Lines(const std::string& logName) const {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < items_.size();) {
    const Diagnostic& first = items_[i];
    std::size_t j = i + 1;
    while (j < items_.size() && Continues(items_[j - 1], items_[j])) ++j;
    if (j - i == 1) {
      lines.push_back(DiagnosticLine(first.error, first.at, first.text));
    } else {
      const Diagnostic& last = items_[j - 1];
      lines.push_back(DiagnosticLine(first.error, first.at,
                                     "codes " + first.perCode.codeText + " to " +
                                         last.perCode.codeText + first.perCode.tail));
    }
    i = j;
  }
  if (!items_.empty()) lines.push_back(SummaryLine(logName));
  return lines;
}

std::string DiagnosticList::SummaryLine(const std::string& logName) const {
  std::string line = Counted(errors_, "error") + ", " + Counted(warnings_, "warning");
  if (!logName.empty()) line += "; see " + logName;
  return line;
}

}  // namespace glymix
