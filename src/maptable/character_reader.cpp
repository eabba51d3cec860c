/*
 * Reads a CHARACTER operator of the map table into the entry of model.chars that its code selects.
 * ReadCharacter fills in defaults, then walks the sub-operators: plain values go to SetCharValue,
 * while SETDVI and VARCHAR have readers that walk their own sub-lists. The "Given" flags in the
 * entry outlast the call, so a later CHARACTER for the same code adds to the earlier one, and they
 * drive both the defaults and the redefinition warnings. Changes of status go through
 * SetCharStatus, which also releases a DVI list that is being replaced. Problems are reported and
 * reading goes on.
 */
#include "maptable/character_reader.h"

#include "base/number_format.h"
#include "base/text_format.h"
#include "maptable/map_table_reader.h"
#include "model/font_model.h"
#include "model/vocabulary.h"
#include "script/script.h"
#include "script/value_conversion.h"

namespace glymix {
namespace {

using table_reading::ForEachSubOperator;

// The wording for the warning in SetCharStatus. Map is set by SELECTFONT or SETCHAR and not by an
// operator of its own, hence the general phrase.
const char* StatusName(CharStatus s) {
  switch (s) {
    case CharStatus::Unknown: return "UNKNOWN";
    case CharStatus::Map: return "MAP commands";
    case CharStatus::SetDvi: return "SETDVI";
    case CharStatus::Discard: return "DISCARD";
  }
  return "";
}

// Capitals suffice because HexText converts the text to upper case before it tests the characters.
bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// The SPECIALHEX text: upper case, every non-hex character replaced by 0,
// an odd last digit dropped. Either changes the special the virtual font
// carries, so both are errors of the run.
std::string HexText(Script& script, const OperatorBuffer& op) {
  // For example "4g5" becomes "4G5", then "405" with one error, then "40" with a second one for
  // the odd length. The messages show the text as changed so far.
  std::string s = UpperCase(TrimBlanks(StringValue(script, GetParameterText(op))));
  for (char& c : s) {
    if (IsHexDigit(c)) continue;
    script.report.Report(Message::Error("String \"" + s + "\" contains not-hex characters [" +
                                              std::string(1, c) + "]")
                             .AtSource());
    c = '0';
  }
  if (s.size() % 2 != 0) {
    script.report.Report(
        Message::Error("String \"" + s + "\" contains non-even number of hex characters")
            .AtSource());
    s.pop_back();
  }
  return s;
}

// SPECIAL: every value of the text, each preceded by one blank.
std::string SpecialText(Script& script, const OperatorBuffer& op) {
  std::string text = GetParameterText(op);
  std::string out;
  while (!text.empty()) {
    // The conversion takes the value it reads off the front of the text, so an unchanged text
    // means no progress.
    const std::string before = text;
    out += ' ';
    out += ConvertToString(script, text, false);
    if (text == before) break;  // nothing taken: stop rather than loop
  }
  return Cut(out);
}

// PUSH and POP take no parameter; one is reported as an error.
void CheckNoRest(Script& script, const OperatorBuffer& op, const char* what) {
  const std::string rest = GetParameterText(op);
  if (rest.empty()) return;
  script.report.Report(
      Message::Error(std::string("Rest of operator CHARACTER/DVI/") + what + " is ignored :")
          .WarningText()
          .Then(11, "\"" + rest + "\"")
          .AtSource());
}

// One CHARACTER sub-operator without a sub-list; false for an unknown one.
bool SetCharValue(Script& script, FontModel& model, uint8_t code, uint8_t mapFont,
                  OperatorBuffer& op) {
  // SETDVI and VARCHAR come here when they have no sub-list; their readers then get
  // OperatorClosed, warn, and return without touching the source.
  CharMapEntry& e = model.chars[code];
  const std::string& n = op.name;
  const std::string p = GetParameterText(op);
  if (n == "DVI" || n == "SETDVI") {
    ReadSetDvi(script, model, OperatorResult::OperatorClosed, op, code, mapFont);
  } else if (n == "VARCHAR") {
    ReadVarChar(script, model, OperatorResult::OperatorClosed, op, code);
  } else if (n == "TFMFONT") {
    e.tfmFont = ByteValue(script, p);
    // The test must run before the flags are set below, or a first TFMFONT would report itself. It
    // fires on a second TFMFONT or after NOTFMDATA, but not after TFMCHAR, which has its own flag.
    // The new value is kept in either case.
    if (e.tfmFontGiven || (e.tfmGiven && !e.tfmData))
      script.report.Report(Message::Warning("CHARACTER/(TFMFONT,NOTFMDATA) is redefined."));
    e.tfmGiven = e.tfmData = e.tfmFontGiven = true;
  } else if (n == "TFMCHAR") {
    e.tfmChar = ByteValue(script, p);
    if (e.tfmCharGiven || (e.tfmGiven && !e.tfmData))
      script.report.Report(Message::Warning("CHARACTER/(TFMCHAR,NOTFMDATA) is redefined."));
    e.tfmGiven = e.tfmData = e.tfmCharGiven = true;
  } else if (n == "NOTFMDATA") {
    if (e.tfmGiven && e.tfmData)
      script.report.Report(Message::Warning("CHARACTER/(TFMCHAR,TFMFONT) is redefined."));
    e.tfmGiven = true;
    // With both flags cleared, the next CHARACTER for this code puts its default font and
    // character back into the entry.
    e.tfmData = e.tfmFontGiven = e.tfmCharGiven = false;
  } else if (n == "SELECTFONT" || n == "FONT") {
    // Selecting a font makes this a Map character, which releases a DVI list read earlier. SETCHAR
    // does the same, so the two may come in either order.
    SetCharStatus(script, model, code, CharStatus::Map);
    e.mapFont = ByteValue(script, p);
    if (e.mapFontGiven)
      script.report.Report(Message::Warning("SELECTFONT is redefined").AtSource());
    e.mapFontGiven = true;
  } else if (n == "SETCHAR" || n == "CHAR") {
    SetCharStatus(script, model, code, CharStatus::Map);
    e.mapChar = ByteValue(script, p);
    if (e.mapCharGiven) script.report.Report(Message::Warning("SETCHAR is redefined").AtSource());
    e.mapCharGiven = true;
  } else if (n == "DISCARD") {
    SetCharStatus(script, model, code, CharStatus::Discard);
  } else if (n == "UNKNOWN") {
    SetCharStatus(script, model, code, CharStatus::Unknown);
  } else if (n == "PHANTOM" || n == "NOPHANTOM") {
    e.phantom = n == "PHANTOM";
    e.phantomGiven = true;
  } else if (n == "AUTOTFMWIDTH") {
    // Just a change from the opposite setting is reported; repeating the same operator is silent.
    if (e.autoTfmWidthGiven && !e.autoTfmWidth)
      script.report.Report(Message::Warning("CHARACTER/NOAUTOTFMWIDTH is redefined."));
    e.autoTfmWidthGiven = e.autoTfmWidth = true;
  } else if (n == "NOAUTOTFMWIDTH") {
    if (e.autoTfmWidthGiven && e.autoTfmWidth)
      script.report.Report(Message::Warning("CHARACTER/AUTOTFMWIDTH is redefined."));
    e.autoTfmWidthGiven = true;
    e.autoTfmWidth = false;
  } else if (n == "PKWIDTH") {
    // The real-valued fields from here to CHARIC are overwritten without a warning, so the last
    // value given wins.
    e.pkWidth = RealValue(script, p);
    e.pkWidthGiven = true;
  } else if (n == "CHARWD") {
    e.charWd = RealValue(script, p);
    e.charWdGiven = true;
  } else if (n == "CHARHT") {
    e.charHt = RealValue(script, p);
    e.charHtGiven = true;
  } else if (n == "CHARDP") {
    e.charDp = RealValue(script, p);
    e.charDpGiven = true;
  } else if (n == "CHARIC") {
    e.charIc = RealValue(script, p);
    e.charIcGiven = true;
  } else if (n == "NEXTLARGER") {
    // Here the first definition wins, unlike the values above: after VARCHAR the number is not
    // stored. ReadVarChar refuses the opposite order.
    if (e.largerKind == LargerKind::VarChar || e.largerKind == LargerKind::VarCharRep) {
      script.report.Report(
          Message::Error("NEXTLARGER operator conflicts with the previously defined VARCHAR")
              .AtSource());
    } else {
      e.nextLarger = ByteValue(script, p);
      e.largerKind = LargerKind::NextLarger;
      e.nextLargerGiven = true;
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace

void ReadCharacter(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op) {
  const RunSettings& s = model.settings;
  // Copied before the list is read; it serves as the entry's default font and as the starting font
  // of a DVI list.
  const uint8_t mapFont = s.currentMapFont;
  const uint8_t tfmFont = s.currentTfmFont;
  if (op.length <= 0)
    script.report.Report(Message::Error("CHARACTER without parameter").AtSource());
  // The code has to be taken out now, because the loop below reuses op for the sub-operators. A
  // missing parameter has been reported, but reading continues with the code that the conversion
  // yields.
  const uint8_t code = ByteValue(script, GetParameterText(op));

  CharMapEntry& e = model.chars[code];
  // Defaults are renewed at each CHARACTER unless the value was given explicitly. If code 65 is
  // read under current map font 2 and again under 3, its mapFont ends as 3, but a SELECTFONT in
  // the first list would have kept its own number.
  if (!e.mapCharGiven) e.mapChar = code;
  if (!e.mapFontGiven) e.mapFont = mapFont;
  if (!e.tfmCharGiven) e.tfmChar = code;
  if (!e.tfmFontGiven) e.tfmFont = tfmFont;

  // The defaults set above stay in the entry even on this return.
  if (r == OperatorResult::OperatorClosed) {
    script.report.Report(
        Message::Warning("CHARACTER without list parameters is ignored").AtSource());
    return;
  }
  ForEachSubOperator(script, r, op, [&](OperatorResult sub, int& depth) {
    const std::string& n = op.name;
    if (sub == OperatorResult::OperatorOpen) {
      // Already inside a refused list: the depth grows with each further list, so that its
      // contents are not mistaken for direct sub-operators.
      if (depth > 1) {
        ++depth;
        table_reading::NestedListError(script, "CHARACTER cannot have list parameters", n);
      } else if (n == "DVI" || n == "SETDVI") {
        // The reader consumes the sub-list itself, so depth stays at 1. It also refills op, which
        // changes what n refers to; n must not be used after this call.
        ReadSetDvi(script, model, sub, op, code, mapFont);
      } else if (n == "VARCHAR") {
        ReadVarChar(script, model, sub, op, code);
      } else {
        script.report.Report(Message::Error("CHARACTER cannot have list parameters with sub-lists")
                                 .Then("except SETDVI and VARCHAR. Parameter " + n + " is ignored.")
                                 .AtSource());
        // Marks the refused list as entered, so that the test for depth 1 below passes over its
        // contents.
        depth = 2;
      }
      return;
    }
    if (depth != 1) return;
    if (!SetCharValue(script, model, code, mapFont, op))
      script.report.Report(
          Message::Error("Unknown CHARACTER sub-operator is ignored :" + n).AtSource());
  });
}

void SetCharStatus(Script& script, FontModel& model, uint8_t code, CharStatus kind) {
  CharMapEntry& e = model.chars[code];
  const CharStatus old = e.status;
  // The list belongs to the SetDvi status, so it is released before any new status is stored, even
  // when that is SetDvi again.
  if (old == CharStatus::SetDvi) FreeDVIList(e);
  // For kinds other than SetDvi, a first status and a repeated one pass silently: SELECTFONT then
  // SETCHAR gives no warning, SETCHAR then DISCARD does.
  if (kind == CharStatus::SetDvi || (kind != old && old != CharStatus::Unknown))
    script.report.Report(
        Message::Warning(std::string(StatusName(kind)) +
                         " overwrites Character Status defined previously")
            .AtSource());
  e.status = kind;
}

void ReadSetDvi(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op,
                uint8_t code, uint8_t mapFont) {
  // The status changes before the list is looked at, so a SETDVI without a list still makes this a
  // SetDvi character.
  SetCharStatus(script, model, code, CharStatus::SetDvi);
  CharMapEntry& e = model.chars[code];
  FreeDVIList(e);
  if (op.length > 0)
    script.report.Report(Message::Error("CHARACTER/DVI cannot have string parameter")
                             .Then(0, "***         String parameter is ignored")
                             .AtSource());
  if (r == OperatorResult::OperatorClosed) {
    script.report.Report(Message::Warning("CHARACTER/SETDVI without list parameters").AtSource());
    return;
  }
  // Until a SELECTFONT is read, font holds the current map font passed in, not the mapFont of the
  // entry.
  bool fontSelected = false;
  int font = mapFont;
  ForEachSubOperator(script, r, op, [&](OperatorResult sub, int& depth) {
    const std::string& n = op.name;
    if (sub == OperatorResult::OperatorOpen) {
      ++depth;
      table_reading::NestedListError(
          script, "CHARACTER/DVI cannot have list parameters", n);
      return;
    }
    if (depth != 1) return;
    const std::optional<DviKind> kind = DviKindFromName(n);
    if (!kind) {
      script.report.Report(
          Message::Error("Unknown CHARACTER/DVI sub-operator is ignored :" + n).AtSource());
      // Returning here keeps unknown names from leaving a node in the list.
      return;
    }
    DviNode node;
    node.kind = *kind;
    switch (*kind) {
      case DviKind::SelectFont:
        node.font = ByteValue(script, GetParameterText(op));
        font = node.font;
        fontSelected = true;
        break;
      case DviKind::SetChar:
        if (!fontSelected) {
          script.report.Report(Message::Warning("SELECTFONT D " + FormatInt(font) +
                     " is assumed before first SETCHAR from DVI list").AtSource());
          // The assumed font becomes a real node, placed ahead of the SETCHAR, which is added
          // after the switch. With map font 3, the list PUSH, SETCHAR is stored as PUSH,
          // SELECTFONT 3, SETCHAR; later SETCHARs add nothing more.
          DviNode select;
          select.kind = DviKind::SelectFont;
          select.font = static_cast<int16_t>(font);
          e.dviList.push_back(select);
          fontSelected = true;
        }
        node.character = ByteValue(script, GetParameterText(op));
        break;
      case DviKind::SetRule: {
        // Both numbers come from this one text in turn, so the two conversions must keep their
        // order.
        std::string text = GetParameterText(op);
        node.value1 = ConvertToReal(script, text, false);
        node.value2 = ConvertToReal(script, text, true);
        break;
      }
      case DviKind::MoveRight:
      case DviKind::MoveLeft:
      case DviKind::MoveUp:
      // The number is stored as written; the direction stays in the node's kind, so a reader of
      // the list must look at both.
      case DviKind::MoveDown: node.value1 = RealValue(script, GetParameterText(op)); break;
      case DviKind::Push:
      // A stray parameter is reported, yet the node is still added.
      case DviKind::Pop: CheckNoRest(script, op, DviKindName(*kind)); break;
      case DviKind::Special: node.text = SpecialText(script, op); break;
      case DviKind::SpecialHex: node.text = HexText(script, op); break;
    }
    e.dviList.push_back(node);
  });
}

void ReadVarChar(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op,
                 uint8_t code) {
  CharMapEntry& e = model.chars[code];
  if (e.largerKind == LargerKind::NextLarger) {
    script.report.Report(Message::Error("VARCHAR conflicts with NEXTLARGER (defined earlier).")
                             .Then("Operator VARCHAR is ignored.")
                             .AtSource());
    // The sub-list has to be read past, or the caller would take TOP or REP for sub-operators of
    // CHARACTER.
    script.source.SkipOperator(r, op);
    return;
  }
  // Set just from None, so that a second VARCHAR does not turn VarCharRep back into VarChar.
  // Pieces read by the earlier one also remain unless they are given again.
  if (e.largerKind == LargerKind::None) e.largerKind = LargerKind::VarChar;
  e.varCharGiven = true;
  if (op.length > 0)
    script.report.Report(Message::Error("CHARACTER/VARCHAR with string parameter").AtSource());
  if (r == OperatorResult::OperatorClosed) {
    script.report.Report(Message::Warning("CHARACTER/VARCHAR without list parameters").AtSource());
    return;
  }
  ForEachSubOperator(script, r, op, [&](OperatorResult sub, int& depth) {
    const std::string& n = op.name;
    if (sub == OperatorResult::OperatorOpen) {
      ++depth;
      table_reading::NestedListError(
          script, "CHARACTER/VARCHAR cannot have list parameters", n, " is ignored.");
      return;
    }
    if (depth != 1) return;
    if (n == "TOP") {
      e.varTop = ByteValue(script, GetParameterText(op));
      e.topGiven = true;
    } else if (n == "MID") {
      e.varMid = ByteValue(script, GetParameterText(op));
      e.midGiven = true;
    } else if (n == "BOT") {
      e.varBot = ByteValue(script, GetParameterText(op));
      e.botGiven = true;
    } else if (n == "REP") {
      e.varRep = ByteValue(script, GetParameterText(op));
      e.repGiven = true;
      // REP raises the kind from VarChar; NEXTLARGER is refused after either.
      e.largerKind = LargerKind::VarCharRep;
    } else {
      script.report.Report(
          Message::Error("Unknown VARCHAR sub-operator is ignored :" + n).AtSource());
    }
  });
}

}  // namespace glymix
