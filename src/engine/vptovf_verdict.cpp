#include "engine/vptovf_verdict.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/number_format.h"

namespace glymix {
namespace {

// The code a vptovf message names as "character '147" (octal), for the
// position of the CHARACTER that made it.
std::optional<uint8_t> CharacterNamed(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    const std::size_t at = line.find("character '");
    if (at == std::string::npos) continue;
    unsigned value = 0;
    std::size_t k = at + 11, digits = 0;
    for (; k < line.size() && line[k] >= '0' && line[k] <= '7' && digits < 3; ++k, ++digits)
      value = value * 8 + static_cast<unsigned>(line[k] - '0');
    if (digits > 0 && value < 256) return static_cast<uint8_t>(value);
  }
  return std::nullopt;
}

using vpl::DimensionKind;
using vpl::DimensionPacking;

const char* KindName(DimensionKind kind) {
  switch (kind) {
    case DimensionKind::Width: return "widths";
    case DimensionKind::Height: return "heights";
    case DimensionKind::Depth: return "depths";
    case DimensionKind::Italic: return "italic corrections";
  }
  return "";
}

const char* OneName(DimensionKind kind) {
  switch (kind) {
    case DimensionKind::Width: return "width";
    case DimensionKind::Height: return "height";
    case DimensionKind::Depth: return "depth";
    case DimensionKind::Italic: return "italic correction";
  }
  return "";
}

// A fix_word of the VPL's own units as a real of them.
long double FixReal(tfm::FixWord w) { return static_cast<long double>(w) / tfm::kFixUnity; }

// A message's first line without vptovf's "(line N)".
std::string_view FirstLineWithoutLineNumber(std::string_view text) {
  const std::string_view line = text.substr(0, std::min(text.find('\n'), text.size()));
  const std::size_t at = line.rfind(" (line ");
  return at == std::string_view::npos ? line : line.substr(0, at);
}

// The lines of a message as vptovf prints them, without their line ends.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

void ReportPacking(Reporter& report, const FontModel& model, DimensionKind kind,
                   const DimensionPacking& p) {
  // vptovf rounds only when it shortens the list, and then prints by how much.
  if (p.printedAmount.empty()) return;
  const std::string kinds = KindName(kind);
  report.Report(Message::Warning("The virtual font has " + FormatInt(p.distinct) +
                                 " different " + kinds + ", a TFM file holds " +
                                 FormatInt(p.capacity) + ":")
                    .Then("vptovf rounds some " + kinds + " by " +
                          p.printedAmount +
                          " units."));
  ConsoleEchoOff logOnly(report);
  for (const vpl::RoundedDimension& d : p.changed)
    report.Info("              " + std::string(OneName(kind)) + " of " +
                model.settings.CharCode(d.code) + ": " + FormatReal(FixReal(d.given)) +
                " becomes " + FormatReal(FixReal(d.written)));
}

}  // namespace

void ReportVptovfVerdict(Reporter& report, const FontModel& model,
                         const vpl::VplCompilation& compiled) {
  for (int k = 0; k < 4; ++k)
    ReportPacking(report, model, static_cast<DimensionKind>(k), compiled.packing[k]);
  // A message vptovf repeats for every line (a LIGTABLE too long for it)
  // is reported once, with the number of repeats.
  // Such a message is met some ten thousand times: it is told by its first
  // line, and split into lines only the first time.
  std::vector<std::pair<std::string_view, int>> seen;  // first line without its line number
  std::vector<std::vector<std::string>> shown;
  for (const pl::VptovfMessage& m : compiled.messages) {
    if (m.kind == pl::VptovfMessageKind::Rounding) continue;  // reported by ReportPacking
    const std::string_view key = FirstLineWithoutLineNumber(m.text);
    auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& e) { return e.first == key; });
    if (it != seen.end()) {
      ++it->second;
      continue;
    }
    seen.emplace_back(key, 0);
    shown.push_back(LinesOf(m.text));
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    Message message = Message::Error("vptovf would say of this VPL:");
    for (const std::string& line : shown[i]) message.Then(line);
    if (const std::optional<uint8_t> code = CharacterNamed(shown[i]))
      message.At(model.chars[*code].at);
    if (seen[i].second > 0)
      message.Then("(and " + FormatInt(seen[i].second) + " more times on later lines)");
    report.Report(message);
  }
  if (!compiled.completed)
    report.Report(Message::Error("vptovf would not finish on this VPL (it reads a value as "
                                 "2048 or more): no VF and no TFM file"));
}

}  // namespace glymix
