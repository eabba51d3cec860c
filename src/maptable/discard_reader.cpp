/*
 * Reads the two MAP TABLE operators that hold characters back. DISCARD sub-operators end in
 * AddDiscard, which puts a code or a pending name, with its font number, on the list in the
 * settings; NOAUTOADDCHAR ones end in ReserveCode, which changes the glyph source of an output
 * code in the model. Both readers act on sub-operators at depth 1 and report unknown or nested
 * ones. Sub-operators take effect in the order read, since a font number in DISCARD governs what
 * follows it.
 */
#include "maptable/discard_reader.h"

#include <algorithm>

#include "base/number_format.h"
#include "model/font_model.h"
#include "script/script.h"
#include "maptable/glyph_name_codes.h"
#include "maptable/map_table_reader.h"
#include "script/value_conversion.h"

namespace glymix {
namespace {

using table_reading::ForEachSubOperator;

// RANGE a b: calls add(k) for k = a .. b; nothing when b < a, or when a
// code does not convert.
template <class Add>
void ForRange(Script& script, const OperatorBuffer& op, const char* list, Add add) {
  // Both codes are taken in turn from this one string, so the order of the two calls decides which
  // is a and which is b.
  std::string text = GetParameterText(op);
  const std::optional<uint8_t> a =
      CheckedByte(script, text, false, ByteKind::Code, {list, op});
  if (!a) return;
  const std::optional<uint8_t> b = CheckedByte(script, text, true, ByteKind::Code, {list, op});
  if (!b) return;
  // The counter is an int because b may be 255: a uint8_t would wrap to 0 and the loop would not
  // end.
  for (int k = *a; k <= *b; ++k) add(static_cast<uint8_t>(k));
}

}  // namespace

void ReadDiscardChar(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op) {
  if (op.length > 0)
    script.report.Report(Message::Error("DISCARD cannot have string parameter")
                             .Then(0, "***         String parameter is ignored")
                             .AtSource());
  // Lasts from one sub-operator to the next: after FONT 2, each CHAR or RANGE counts for font 2
  // until another FONT, while those before any FONT go to font 0.
  uint8_t font = 0;
  ForEachSubOperator(script, r, op, [&](OperatorResult s, int& depth) {
    if (s == OperatorResult::OperatorOpen) {
      // With the depth raised, the contents of the nested list arrive at depth 2 and are dropped
      // by the test below.
      ++depth;
      table_reading::NestedListError(script, "DISCARD cannot have parameters", op.name);
      return;
    }
    if (depth != 1) return;
    const std::string& n = op.name;
    // SELECTFONT and SETCHAR are the forms a resulting MAP TABLE writes.
    if (n == "FONT" || n == "SELECTFONT") {
      // A font number that does not convert leaves the font as it was.
      if (const auto f = FontNumberValue(script, GetParameterText(op), {"DISCARD", op}))
        font = *f;
    } else if (n == "CHAR" || n == "SETCHAR") {
      GlyphNameUse glyph;
      if (const auto c = ComponentCode(script, GetParameterText(op), glyph, {"DISCARD", op}))
        AddDiscard(script, model, *c, font, glyph);
    } else if (n == "RANGE") {
      // The scope object lives to the end of this branch and so covers the conversion of both ends
      // of the range.
      CodeNamesScope scope(script, &ComponentNamesRefused());
      ForRange(script, op, "DISCARD", [&](uint8_t c) { AddDiscard(script, model, c, font); });
    } else {
      script.report.Report(
          Message::Error("Unknown DISCARD sub-operator is ignored :" + n).AtSource());
    }
  });
}

void AddDiscard(Script& script, FontModel& model, uint8_t c, uint8_t f,
                const GlyphNameUse& glyph) {
  std::list<DiscardEntry>& list = model.settings.discardList;
  const bool known = std::any_of(list.begin(), list.end(), [&](const DiscardEntry& e) {
    // While a name is pending its code says nothing, so the names are compared instead. A pending
    // entry and one with a code count as different even for the same font.
    if (glyph.pending || e.glyph.pending)
      return e.font == f && e.glyph.pending == glyph.pending && e.glyph.name == glyph.name;
    return e.character == c && e.font == f;
  });
  if (known) {
    // A RANGE given twice is one line on standard error.
    const std::string what = glyph.pending ? "N " + glyph.name : model.settings.CharCode(c);
    script.report.Report(Message::Warning("DISCARD char " + what +
                                          " in font D " + FormatByte(f) + " was specified already")
                             .PerCode(c, model.settings.CharCode(c),
                                      " of font D " + FormatByte(f) + ": DISCARD given already")
                             .AtSource());
    return;
  }
  // The newest entry comes first: codes 3 and 4, read in that order, stand in the list as 4, 3.
  list.push_front(DiscardEntry{c, f, script.source.OperatorPosition(), glyph});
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
    if (n == "CHAR") {
      // These are codes of the virtual font itself, so no font number goes with them, unlike in
      // DISCARD.
      if (const auto c = CodeValue(script, GetParameterText(op), {"NOAUTOADDCHAR", op}))
        ReserveCode(script, model, *c);
    } else if (n == "RANGE") {
      ForRange(script, op, "NOAUTOADDCHAR", [&](uint8_t c) { ReserveCode(script, model, c); });
    } else
      script.report.Report(
          Message::Error("Unknown NOAUTOADDCHAR sub-operator is ignored :" + n).AtSource());
  });
}

// Changes a code only while its source is Unknown. After CHAR 65, a RANGE from 64 to 66 reserves
// 64 and 66 and warns about 65.
void ReserveCode(Script& script, FontModel& model, uint8_t c) {
  VirtualChar& e = model.chars[c];
  switch (e.glyph) {
    case GlyphSource::Unknown:
      e.glyph = GlyphSource::Discarded;
      break;
    case GlyphSource::Discarded:
      script.report.Report(Message::Warning("NOAUTOADDCHAR char " + model.settings.CharCode(c) +
                                            " was specified already")
                               .PerCode(c, model.settings.CharCode(c),
                                        ": NOAUTOADDCHAR given already")
                               .AtSource());
      break;
    // A code that already has a glyph keeps it, so the result depends on what was read before this
    // operator.
    case GlyphSource::Mapped:
    case GlyphSource::Composite:
    case GlyphSource::DviProgram:
      script.report.Report(Message::Warning("NOAUTOADDCHAR char " + model.settings.CharCode(c) +
                                            " is already used as active")
                               .AtSource());
      break;
  }
}

}  // namespace glymix
