#include "engine/vptovf_verdict.h"

#include <string>
#include <vector>

#include "base/number_format.h"

namespace glymix {
namespace {

using fontfile::DimensionKind;
using fontfile::DimensionPacking;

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

bool IsRoundingRemark(const std::string& text) {
  return text.rfind("I had to round some ", 0) == 0;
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
  if (p.printedAmount.empty() && p.changed.empty()) return;
  const std::string kinds = KindName(kind);
  report.Report(Message::Warning("The virtual font has " + FormatInt(p.distinct) +
                                 " different " + kinds + ", a TFM file holds " +
                                 FormatInt(p.capacity) + ":")
                    .Then("vptovf rounds some " + kinds + " by " +
                          (p.printedAmount.empty() ? std::string("a little") : p.printedAmount) +
                          " units."));
  ConsoleEchoOff logOnly(report);
  for (const fontfile::RoundedDimension& d : p.changed)
    report.Info("              " + std::string(OneName(kind)) + " of " +
                model.settings.CharCode(d.code) + ": " + FormatReal(FixReal(d.given)) +
                " becomes " + FormatReal(FixReal(d.written)));
}

}  // namespace

void ReportVptovfVerdict(Reporter& report, const FontModel& model,
                         const fontfile::VplCompilation& compiled) {
  for (int k = 0; k < 4; ++k)
    ReportPacking(report, model, static_cast<DimensionKind>(k), compiled.packing[k]);
  for (const fontfile::VptovfMessage& m : compiled.messages) {
    if (!m.error && IsRoundingRemark(m.text)) continue;
    Message message = Message::Error("vptovf would say of this VPL:");
    for (const std::string& line : LinesOf(m.text)) message.Then(line);
    report.Report(message);
  }
  if (!compiled.completed)
    report.Report(Message::Error("vptovf would not finish on this VPL (it reads a value as "
                                 "2048 or more): no VF and no TFM file"));
}

}  // namespace glymix
