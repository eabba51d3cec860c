#include "base/reporter.h"

#include "base/limits.h"
#include "base/number_format.h"
#include "base/work_limit.h"

namespace glymix {

std::string Message::PrefixText() const {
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

std::vector<std::string> Message::Lines() const {
  const std::string prefixText = PrefixText();
  std::vector<std::string> lines;
  lines.reserve(1 + more.size());
  lines.push_back(prefixText + text);
  for (const Continuation& c : more) {
    const std::size_t indent =
        c.indent < 0 ? prefixText.size() : static_cast<std::size_t>(c.indent);
    lines.push_back(std::string(indent, ' ') + c.text);
  }
  return lines;
}

void Reporter::Report(const Message& message) {
  for (const std::string& line : message.Lines()) log_.LogMessage(line);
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

void Reporter::ReportPosition() {
  if (!state_.inScript || position_ == nullptr) return;
  const std::vector<std::string> lines = position_->PositionLines();
  ConsoleEchoOff logOnly(*this);
  for (const std::string& line : lines) log_.LogMessage(line);
}

}  // namespace glymix
