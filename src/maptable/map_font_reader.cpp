/*
 * Fills one font slot of the model from a MAPFONT operator. ReadMapFont first converts and checks
 * the font number, then passes plain sub-operators to SetSlotValue and an INCLUDECHAR list to
 * ReadIncludeChar, which stores through references and so can serve targets other than a slot.
 * Many values have a given flag beside them, set only when the value is stored, which tells a
 * stated value from an untouched one.
 */
#include "maptable/map_font_reader.h"

#include <algorithm>
#include <optional>

#include "base/number_format.h"
#include "model/font_model.h"
#include "script/script.h"
#include "base/text_format.h"
#include "maptable/map_table_reader.h"
#include "model/vocabulary.h"
#include "script/value_conversion.h"

namespace glymix {
namespace {

using table_reading::ForEachSubOperator;

// The keywords that take no parameter.
bool IsFlagKeyword(const std::string& n) {
  // Trace-on and the automatic TFM keywords are absent because SetSlotValue reads a number from
  // their parameter.
  return n == kTraceSwitch.off || kAutoTfmWidthSwitch.Read(n) || kPhantomSwitch.Read(n) ||
         kLigTableSwitch.Read(n) || kNewDiscardSwitch.Read(n) || AutoMapFromName(n);
}

// NAME/FONTNAME, TFMINPUT, FONTAREA: a name, with a warning when it
// replaces one.
void SetSlotName(Script& script, std::string& field, const char* what, int32_t n,
                 const std::string& p) {
  if (!field.empty())
    script.report.Report(
        Message::Warning(std::string(what) + " for font " + FormatInt(n) + " is redefined.")
            .AtSource());
  field = Cut(StringValue(script, p));
}

// One MAPFONT sub-operator without a sub-list; false for an unknown one.
bool SetSlotValue(Script& script, FontSlot& s, int32_t n, const OperatorBuffer& op,
                  const std::string& p) {
  const std::string& name = op.name;
  const MapFontVocabulary& w = kMapFontWords;
  if (name == w.checksum) {
    // The warning precedes the conversion, so it also appears when the new value fails to convert
    // and the old one stays.
    if (s.checksumGiven)
      script.report.Report(
          Message::Warning("CHECKSUM for font " + FormatInt(n) + " is redefined.").AtSource());
    const std::optional<int32_t> sum = CheckedIntegerValue(script, p, {"MAPFONT", op});
    // Here true means the keyword was recognised, not that a value was stored; false would make
    // ReadMapFont call CHECKSUM an unknown parameter.
    if (!sum) return true;
    // The cast keeps the 32 bits of a negative number: -1 is stored as 4294967295.
    s.checksum = static_cast<uint32_t>(*sum);
    s.checksumGiven = true;
  } else if (name == kTraceSwitch.on) {
    // Without a number the level is 2; a number above 3 is cut down, so 7 gives 3.
    const std::optional<uint8_t> level =
        IsEmptyOrBlank(p) ? uint8_t{2} : NumberValue(script, p, {"MAPFONT", op});
    if (!level) return true;
    s.trace = std::min<uint8_t>(*level, 3);
    s.traceGiven = true;
  } else if (name == kTraceSwitch.off) {
    s.trace = 0;
    s.traceGiven = true;
  } else if (const std::optional<bool> on = kAutoTfmWidthSwitch.Read(name)) {
    s.autoTfmWidth = *on;
    s.autoTfmWidthGiven = true;
  } else if (const std::optional<AutoTfmMode> mode = AutoTfmFromName(name)) {
    const std::optional<uint8_t> font = FontNumberValue(script, p, {"MAPFONT", op});
    if (!font) return true;
    // Number and mode are stored together, after the number has converted, so a failure leaves the
    // earlier pair whole.
    s.autoTfmFont = *font;
    s.autoTfmMode = *mode;
  } else if (const std::optional<bool> on = kPhantomSwitch.Read(name)) {
    s.phantom = *on;
    s.phantomGiven = true;
  } else if (name == w.fontNameShort || name == w.fontName) {
    SetSlotName(script, s.fontName, w.fontName, n, p);
  } else if (name == w.tfmInput) {
    SetSlotName(script, s.tfmInput, w.tfmInput, n, p);
  } else if (name == w.fontArea) {
    SetSlotName(script, s.fontArea, w.fontArea, n, p);
  } else if (name == w.encoding) {
    SetSlotName(script, s.encoding, w.encoding, n, p);
  } else if (name == w.fontAt) {
    // A size that does not convert leaves the font at its design size.
    const std::optional<long double> at = CheckedRealValue(script, p, {"MAPFONT", op});
    if (!at) return true;
    s.fontAt = *at;
    s.fontAtGiven = true;
  } else if (const std::optional<bool> on = kLigTableSwitch.Read(name)) {
    s.ligTable = *on;
    s.ligTableGiven = true;
  } else if (const std::optional<bool> on = kNewDiscardSwitch.Read(name)) {
    s.newDiscard = *on;
    s.newDiscardGiven = true;
  } else if (const std::optional<AutoMapMode> mode = AutoMapFromName(name)) {
    s.autoMap = *mode;
  } else {
    return false;
  }
  return true;
}

}  // namespace

void ReadMapFont(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op) {
  if (op.length <= 0)
    script.report.Report(Message::Error("MAPFONT without index parameter").AtSource());
  const SourcePosition at = script.source.OperatorPosition();
  // IntegerValue returns a bare number, so a failed conversion is recognised by a change in this
  // count.
  const int before = script.conversionErrors;
  const std::string indexText = GetParameterText(op);
  const int32_t n = IntegerValue(script, indexText);
  if (script.conversionErrors != before) {
    // No font takes the place of one whose number does not convert.
    script.report.Report(Message::Error(TrimBlanks(op.name + " " + indexText) +
                                        " is left out: a font number is written " + kCodeNotations)
                             .AtSource());
    script.source.SkipOperator(r, op, table_reading::OnlyAtTopLevel);
    return;
  }
  if (r == OperatorResult::OperatorClosed) {
    script.report.Report(Message::Warning("MAPFONT without list parameters is ignored").AtSource());
    return;
  }
  // Has to come before n is used as an index: cast to size_t, -1 would become a huge position.
  // Valid numbers are 0 to kMaxFont.
  if (n < 0 || n > kMaxFont) {
    script.report.Report(
        Message::Severe("MAPFONT index = " + FormatInt(n) + " is illegal.").AtSource());
    script.source.SkipOperator(r, op);
    return;
  }
  FontSlot& slot = model.slots[static_cast<std::size_t>(n)];
  slot.at = at;
  // A repeated font number goes on with the same slot and clears nothing: if the first MAPFONT
  // gave a checksum and the second only a size, the slot ends with both.
  if (slot.defined)
    script.report.Report(
        Message::Warning("MAPFONT D " + FormatInt(n) + " has been used already.").AtSource());
  else
    slot.defined = true;

  // The depth argument goes unused because both branches for an open sub-list hand it to a call
  // that consumes it, so this loop does not have to count the inner level.
  ForEachSubOperator(script, r, op, [&](OperatorResult s, int&) {
    if (s == OperatorResult::OperatorOpen) {
      if (op.name == kMapFontWords.includeChar) {
        ReadIncludeChar(script, s, op,
                        {slot.includeChar, slot.includeCharGiven, slot.noNextChar,
                         slot.noNextCharGiven});
      } else {
        script.report.Report(
            Message::Error("Unknown parameter MAPFONT/" + op.name + " is ignored").AtSource());
        script.source.SkipOperator(s, op, table_reading::OnlyAtTopLevel);
      }
      return;
    }
    const std::string p = op.length > 0 ? GetParameterText(op) : std::string();
    // The text is dropped with a warning, but the keyword itself still takes effect below.
    if (IsFlagKeyword(op.name) && !IsEmptyOrBlank(p))
      script.report.Report(
          Message::Warning("MAPFONT/" + op.name + ": string parameter is ignored").AtSource());
    if (!SetSlotValue(script, slot, n, op, p))
      script.report.Report(
          Message::Error("Unknown parameter MAPFONT/" + op.name + " is ignored").AtSource());
  });
}

// The target is passed by value, but its members are references, so what is stored here reaches
// the font slot or the global options directly. A keyword given again replaces the earlier one
// without a warning.
void ReadIncludeChar(Script& script, OperatorResult r, OperatorBuffer& op,
                     IncludeCharTarget target) {
  if (op.length > 0)
    script.report.Report(
        Message::Error("INCLUDECHAR with string parameter").WarningText().AtSource());
  ForEachSubOperator(script, r, op, [&](OperatorResult s, int& depth) {
    if (s == OperatorResult::OperatorOpen) {
      ++depth;
      table_reading::NestedListError(
          script, "INCLUDECHAR cannot have list sub-parameters", op.name);
      return;
    }
    if (depth != 1) return;
    const std::string& n = op.name;
    if (op.length > 0)
      script.report.Report(
          Message::Warning("INCLUDECHAR/" + n + " : sub-list is ignored").AtSource());
    if (const std::optional<bool> next = kNextCharSwitch.Read(n)) {
      // The field holds the opposite of the switch: when Read gives true, noNextChar becomes
      // false.
      target.noNextChar = !*next;
      target.noNextCharGiven = true;
      return;
    }
    const std::optional<IncludeCharMode> mode = IncludeCharFromName(n);
    if (!mode) {
      script.report.Report(
          Message::Error("Unknown parameter INCLUDECHAR/" + n + " is ignored").AtSource());
      return;
    }
    target.mode = *mode;
    target.modeGiven = true;
  });
}

}  // namespace glymix
