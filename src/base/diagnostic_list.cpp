/*
 * Turns the messages of a run into text lines. Add has Counts tally a message first, and only then
 * is it stored, joined to the last run of codes or dropped, so the totals include messages that
 * get no line. Lines then formats the kept items in order of arrival through DiagnosticLine and
 * ends with SummaryLine.
 */
#include "base/diagnostic_list.h"

#include <charconv>
#include <string_view>
#include <utility>


namespace glymix {
namespace {

std::string Counted(int n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

}  // namespace

void DiagnosticList::Add(Diagnostic d) {
  // Counts reads the tail through a view, so it has to finish before Keep moves d away.
  switch (Counts(d.error, d.at, d.perCode.code, d.perCode.tail)) {
    case Fate::Joined: JoinedCodeText(d.perCode.codeText); break;
    case Fate::Kept: Keep(std::move(d)); break;
    case Fate::Unlisted: break;
  }
}

std::string DiagnosticLine(bool error, const SourcePosition& at, const std::string& text) {
  const std::string_view kind = error ? "error: " : "warning: ";
  std::string line;
  if (!at.Known()) {
    // 8 is the length of "glymix: ".
    line.reserve(8 + kind.size() + text.size());
    line.append("glymix: ").append(kind).append(text);
    return line;
  }
  // In one string, as at.Text() + ": " + kind + text: a list has up to a
  // thousand lines.
  char digits[12];
  const std::string_view number(
      digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, at.line).ptr -
                                       digits));
  line.reserve(at.file->size() + 1 + number.size() + 2 + kind.size() + text.size());
  line.append(*at.file).append(1, ':').append(number).append(": ").append(kind).append(text);
  return line;
}

std::vector<std::string> DiagnosticList::Lines(const std::string& logName) const {
  std::vector<std::string> lines;
  for (const Diagnostic& d : items_) {
    if (d.runLength == 0) {
      lines.push_back(DiagnosticLine(d.error, d.at, d.text));
    } else {
      // Codes 65, 66 and 67 in turn leave one item with runLength 2, written "codes C A to C C"
      // plus the tail; its own text goes unused.
      lines.push_back(DiagnosticLine(
          d.error, d.at, "codes " + d.perCode.codeText + " to " + d.lastCodeText + d.perCode.tail));
    }
  }
  if (unlisted_ > 0)
    lines.push_back("glymix: note: " + Counted(unlisted_, "more message") + " not listed here" +
                    (logName.empty() ? "" : "; see " + logName));
  // Without messages the result is empty, with no summary of zeros.
  if (!empty()) lines.push_back(SummaryLine(logName));
  return lines;
}

std::string DiagnosticList::SummaryLine(const std::string& logName) const {
  std::string line = Counted(errors_, "error") + ", " + Counted(warnings_, "warning");
  if (!logName.empty()) line += "; see " + logName;
  return line;
}

}  // namespace glymix
