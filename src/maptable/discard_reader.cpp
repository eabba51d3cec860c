#include "maptable/discard_reader.h"

#include <algorithm>

#include "base/number_format.h"
#include "model/font_model.h"
#include "script/script.h"
#include "maptable/map_table_reader.h"
#include "script/value_conversion.h"

namespace glymix {
namespace {

using table_reading::ForEachSubOperator;

// RANGE a b: calls add(k) for k = a .. b; nothing when b < a.
template <class Add>
void ForRange(Script& script, const OperatorBuffer& op, Add add) {
  std::string text = GetParameterText(op);
  const int a = ConvertToByte(script, text, false);
  const int b = ConvertToByte(script, text, true);
  for (int k = a; k <= b; ++k) add(static_cast<uint8_t>(k));
}

}  // namespace

void ReadDiscardChar(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op) {
  if (op.length > 0)
    script.report.Report(Message::Error("DISCARD cannot have string parameter")
                             .Then(0, "***         String parameter is ignored")
                             .AtSource());
  uint8_t font = 0;
  ForEachSubOperator(script, r, op, [&](OperatorResult s, int& depth) {
    if (s == OperatorResult::OperatorOpen) {
      ++depth;
      table_reading::NestedListError(script, "DISCARD cannot have parameters", op.name);
      return;
    }
    if (depth != 1) return;
    const std::string& n = op.name;
    // SELECTFONT and SETCHAR are the forms a resulting MAP TABLE writes.
    if (n == "FONT" || n == "SELECTFONT")
      font = ByteValue(script, GetParameterText(op));
    else if (n == "CHAR" || n == "SETCHAR")
      AddDiscard(script, model, ByteValue(script, GetParameterText(op)), font);
    else if (n == "RANGE")
      ForRange(script, op, [&](uint8_t c) { AddDiscard(script, model, c, font); });
    else
      script.report.Report(
          Message::Error("Unknown DISCARD sub-operator is ignored :" + n).AtSource());
  });
}

void AddDiscard(Script& script, FontModel& model, uint8_t c, uint8_t f) {
  std::list<DiscardEntry>& list = model.settings.discardList;
  const bool known = std::any_of(list.begin(), list.end(), [&](const DiscardEntry& e) {
    return e.character == c && e.font == f;
  });
  if (known) {
    script.report.Report(Message::Warning("DISCARD char " + model.settings.CharCode(c) +
                                          " in font D " + FormatByte(f) + " was specified already")
                             .AtSource());
    return;
  }
  list.push_front(DiscardEntry{c, f});
}

void ReadNoAutoAddChar(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op) {
  if (op.length > 0)
    script.report.Report(Message::Error("NOAUTOADDCHAR cannot have string parameter")
                             .Then(0, "***         String parameter is ignored")
                             .AtSource());
  ForEachSubOperator(script, r, op, [&](OperatorResult s, int& depth) {
    if (s == OperatorResult::OperatorOpen) {
      ++depth;
      table_reading::NestedListError(script, "NOAUTOADD cannot have parameters", op.name);
      return;
    }
    if (depth != 1) return;
    const std::string& n = op.name;
    if (n == "CHAR")
      ReserveCode(script, model, ByteValue(script, GetParameterText(op)));
    else if (n == "RANGE")
      ForRange(script, op, [&](uint8_t c) { ReserveCode(script, model, c); });
    else
      script.report.Report(
          Message::Error("Unknown NOAUTOADDCHAR sub-operator is ignored :" + n).AtSource());
  });
}

void ReserveCode(Script& script, FontModel& model, uint8_t c) {
  VirtualChar& e = model.chars[c];
  switch (e.glyph) {
    case GlyphSource::Unknown:
      e.glyph = GlyphSource::Discarded;
      break;
    case GlyphSource::Discarded:
      script.report.Report(Message::Warning("NOAUTOADDCHAR char " + model.settings.CharCode(c) +
                                            " was specified already")
                               .AtSource());
      break;
    case GlyphSource::Mapped:
    case GlyphSource::DviProgram:
      script.report.Report(Message::Warning("NOAUTOADDCHAR char " + model.settings.CharCode(c) +
                                            " is already used as active")
                               .AtSource());
      break;
  }
}

}  // namespace glymix
