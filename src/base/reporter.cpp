#include "base/reporter.h"

#include <string_view>
#include <utility>

#include "base/limits.h"
#include "base/number_format.h"
#include "base/work_limit.h"

namespace glymix {

namespace {

// Hands the lines of `m` one after another to `visit` as their pieces:
// the prefix or the indent, and the text. An indent wider than kBlanks
// is made in `line`, after `reuse` has been called: a line made there
// before is no longer needed.
constexpr std::string_view kBlanks = "                                                                ";

template <class Visit, class Reuse>
void MakeLines(const Message& m, std::string& line, Visit&& visit, Reuse&& reuse) {
  const std::string_view prefixText = m.PrefixText();
  visit(LinePieces{prefixText, m.text});
  for (const Message::Continuation& c : m.more) {
    const std::size_t indent =
        c.indent < 0 ? prefixText.size() : static_cast<std::size_t>(c.indent);
    if (indent <= kBlanks.size()) {
      visit(LinePieces{kBlanks.substr(0, indent), c.text});
    } else {
      reuse();
      line.assign(indent, ' ').append(c.text);
      visit(LinePieces{{}, line});
    }
  }
}

}  // namespace

std::vector<std::string> Message::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(1 + more.size());
  std::string line;
  MakeLines(
      *this, line, [&](const LinePieces& l) { lines.emplace_back(l.head).append(l.text); },
      [] {});
  return lines;
}

namespace {

// `text` without the blanks at its ends.
std::string_view Trimmed(std::string_view text) {
  const std::size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

}  // namespace

std::string Message::OneLine() const {
  // Made in one string from views of the message's texts: a run may
  // keep a thousand of these.
  std::size_t size = text.size();
  for (const Continuation& c : more) size += c.text.size() + 2;
  std::string line;
  line.reserve(size);
  line.assign(Trimmed(text));
  for (const Continuation& c : more) {
    if (c.detail) continue;
    std::string_view piece = Trimmed(c.text);
    // A continuation that repeats the bare prefix ("***   ...") drops it.
    if (piece.starts_with("***")) piece = Trimmed(piece.substr(3));
    if (piece.empty()) continue;
    // A line that goes on with the sentence (or follows a ":" or ".") joins with a
    // blank; one that starts a sentence of its own with "; ".
    if (!line.empty()) {
      const bool goesOn =
          (piece[0] >= 'a' && piece[0] <= 'z') || line.back() == ':' || line.back() == '.';
      line += goesOn ? " " : "; ";
    }
    line += piece;
  }
  while (!line.empty() && line.back() == ':') line.pop_back();
  // Only the end can have blanks now (those before a colon dropped).
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

namespace {

// The text of the code a message is about, as it gives it or made in
// the forms it gives.
struct CodeTextOfRun {
  const CodeRunView& run;
  CharCodeText made;
  std::string_view view() const { return run.textInForms ? made.view() : run.codeText; }
};

CodeTextOfRun CodeText(const CodeRunView& run) {
  if (!run.textInForms || run.code < 0 || run.code > 255) return {run, {}};
  return {run, CharCodeTextOf(static_cast<uint8_t>(run.code), run.charForm, run.numberForm)};
}

// Warnings and errors go to the list; informational lines do not.
bool IsDiagnostic(const Message& m) {
  return m.kind != MessageKind::Info || m.prefix == MessagePrefix::Internal;
}

}  // namespace

SourcePosition Reporter::PositionOf(const Message& message) const {
  if (message.at.Known()) return message.at;
  if (state_.inScript && position_ != nullptr) {
    const SourcePosition reading = position_->Current();
    if (reading.Known()) return reading;
  }
  return workPosition_;
}

void Reporter::Report(const Message& message) {
  // The lines go out as their pieces, with no string of their own, a few
  // at once (a run may report thousands).
  std::size_t pending = 0;
  auto flush = [&] {
    if (pending > 0) log_.LogLines({pieces_.data(), pending});
    pending = 0;
  };
  MakeLines(
      message, line_,
      [&](const LinePieces& l) {
        if (pending == pieces_.size()) flush();
        pieces_[pending++] = l;
      },
      flush);
  flush();
  if (IsDiagnostic(message)) {
    // Most of a flood only counts: its entry, and the text of its code,
    // are made when it is kept.
    const bool error = message.kind != MessageKind::Warning;
    const SourcePosition at = PositionOf(message);
    const CodeRunView& run = message.perCode;
    switch (diagnostics_.Counts(error, at, run.code, run.tail)) {
      case DiagnosticList::Fate::Joined:
        diagnostics_.JoinedCodeText(CodeText(run).view());
        break;
      case DiagnosticList::Fate::Kept: {
        Diagnostic d;
        d.error = error;
        d.at = at;
        d.text = message.OneLine();
        d.perCode = {run.code, std::string(CodeText(run).view()), std::string(run.tail)};
        diagnostics_.Keep(std::move(d));
        break;
      }
      case DiagnosticList::Fate::Unlisted: break;
    }
  }
  switch (message.kind) {
    case MessageKind::Error: state_.errorFlag = true; break;
    case MessageKind::Severe:
      state_.errorFlag = true;
      state_.severeError = true;
      break;
    default: break;
  }
  if (message.atSource) ReportPosition();
  if (log_.LimitReached() && !workStopped_)
    StopAtWorkLimit("a LOG of " + FormatInt(static_cast<int32_t>(kMaxLogBytes >> 20)) + " MB",
                    position_ != nullptr ? position_->LineAndFile() : std::string());
}

void Reporter::StopAtWorkLimit(const std::string& limit, const std::string& where) {
  workStopped_ = true;
  Report(Message::Severe("The run has reached its limit of " + limit +
                         (where.empty() ? std::string() : ", at " + where))
             .Then("It is stopped: nothing in a MAP TABLE raises this limit"));
  throw WorkLimitReached{};
}

void Reporter::NoteFailure(const std::string& text) {
  Diagnostic d;
  d.error = true;
  d.text = text;
  diagnostics_.Add(std::move(d));
}

void Reporter::ReportPosition() {
  if (!state_.inScript || position_ == nullptr) return;
  const std::vector<std::string> lines = position_->PositionLines();
  // Holds consoleEcho off for the lines below; its destructor restores the former value, also when
  // LogMessage throws.
  ConsoleEchoOff logOnly(*this);
  for (const std::string& line : lines) log_.LogMessage(line);
}

}  // namespace glymix
