#include "maptable/character_reader.h"

#include "driver/number_format.h"
#include "driver/run_context.h"
#include "driver/text_format.h"
#include "maptable/map_table_reader.h"
#include "script/value_conversion.h"

namespace glymix {
namespace {

using table_reading::Fail;
using table_reading::ForEachSubOperator;
using table_reading::Warn;

const char* StatusName(CharStatus s) {
  switch (s) {
    case CharStatus::Unknown: return "UNKNOWN";
    case CharStatus::Map: return "MAP commands";
    case CharStatus::SetDvi: return "SETDVI";
    case CharStatus::Discard: return "DISCARD";
  }
  return "";
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// The SPECIALHEX text: upper case, every non-hex character replaced by 0,
// an odd last digit dropped.
std::string HexText(RunContext& ctx, const OperatorBuffer& op) {
  std::string s = UpperCase(TrimBlanks(StringValue(ctx, GetParameterText(op))));
  for (char& c : s) {
    if (IsHexDigit(c)) continue;
    ctx.Log("*** Error : String \"" + s + "\" contains not-hex characters [" + std::string(1, c) + "]");
    table_reading::Position(ctx);
    c = '0';
  }
  if (s.size() % 2 != 0) {
    ctx.Log("*** Error : String \"" + s + "\" contains non-even number of hex characters");
    table_reading::Position(ctx);
    s.pop_back();
  }
  return s;
}

// SPECIAL: every value of the text, each preceded by one blank.
std::string SpecialText(RunContext& ctx, const OperatorBuffer& op) {
  std::string text = GetParameterText(op);
  std::string out;
  while (!text.empty()) {
    const std::string before = text;
    out += ' ';
    out += ConvertToString(ctx, text, false);
    if (text == before) break;  // nothing taken: stop rather than loop
  }
  return Cut(out);
}

DviNode MoveNode(RunContext& ctx, DviKind kind, const OperatorBuffer& op) {
  DviNode node;
  node.kind = kind;
  node.value1 = RealValue(ctx, GetParameterText(op));
  return node;
}

// PUSH and POP take no parameter; one is reported as an error.
void CheckNoRest(RunContext& ctx, const OperatorBuffer& op, const char* what) {
  const std::string rest = GetParameterText(op);
  if (rest.empty()) return;
  Fail(ctx, {std::string("*** Warning : Rest of operator CHARACTER/DVI/") + what + " is ignored :",
             "           \"" + rest + "\""});
}

// One CHARACTER sub-operator without a sub-list; false for an unknown one.
bool SetCharValue(RunContext& ctx, uint8_t code, uint8_t mapFont, OperatorBuffer& op) {
  CharMapEntry& e = ctx.model.chars[code];
  const std::string& n = op.name;
  const std::string p = GetParameterText(op);
  if (n == "DVI" || n == "SETDVI") {
    ReadSetDvi(ctx, OperatorResult::OperatorClosed, op, code, mapFont);
  } else if (n == "VARCHAR") {
    ReadVarChar(ctx, OperatorResult::OperatorClosed, op, code);
  } else if (n == "TFMFONT") {
    e.tfmFont = ByteValue(ctx, p);
    if (e.tfmFontGiven || (e.tfmGiven && !e.tfmData))
      ctx.Log("*** Warning : CHARACTER/(TFMFONT,NOTFMDATA) is redefined.");
    e.tfmGiven = e.tfmData = e.tfmFontGiven = true;
  } else if (n == "TFMCHAR") {
    e.tfmChar = ByteValue(ctx, p);
    if (e.tfmCharGiven || (e.tfmGiven && !e.tfmData))
      ctx.Log("*** Warning : CHARACTER/(TFMCHAR,NOTFMDATA) is redefined.");
    e.tfmGiven = e.tfmData = e.tfmCharGiven = true;
  } else if (n == "NOTFMDATA") {
    if (e.tfmGiven && e.tfmData) ctx.Log("*** Warning : CHARACTER/(TFMCHAR,TFMFONT) is redefined.");
    e.tfmGiven = true;
    e.tfmData = e.tfmFontGiven = e.tfmCharGiven = false;
  } else if (n == "SELECTFONT" || n == "FONT") {
    SetCharStatus(ctx, code, CharStatus::Map);
    e.mapFont = ByteValue(ctx, p);
    if (e.mapFontGiven) Warn(ctx, {"*** Warning : SELECTFONT is redefined"});
    e.mapFontGiven = true;
  } else if (n == "SETCHAR" || n == "CHAR") {
    SetCharStatus(ctx, code, CharStatus::Map);
    e.mapChar = ByteValue(ctx, p);
    if (e.mapCharGiven) Warn(ctx, {"*** Warning : SETCHAR is redefined"});
    e.mapCharGiven = true;
  } else if (n == "DISCARD") {
    SetCharStatus(ctx, code, CharStatus::Discard);
  } else if (n == "UNKNOWN") {
    SetCharStatus(ctx, code, CharStatus::Unknown);
  } else if (n == "PHANTOM" || n == "NOPHANTOM") {
    e.phantom = n == "PHANTOM";
    e.phantomGiven = true;
  } else if (n == "AUTOTFMWIDTH") {
    if (e.autoTfmWidthGiven && !e.autoTfmWidth)
      ctx.Log("*** Warning : CHARACTER/NOAUTOTFMWIDTH is redefined.");
    e.autoTfmWidthGiven = e.autoTfmWidth = true;
  } else if (n == "NOAUTOTFMWIDTH") {
    if (e.autoTfmWidthGiven && e.autoTfmWidth)
      ctx.Log("*** Warning : CHARACTER/AUTOTFMWIDTH is redefined.");
    e.autoTfmWidthGiven = true;
    e.autoTfmWidth = false;
  } else if (n == "PKWIDTH") {
    e.pkWidth = RealValue(ctx, p);
    e.pkWidthGiven = true;
  } else if (n == "CHARWD") {
    e.charWd = RealValue(ctx, p);
    e.charWdGiven = true;
  } else if (n == "CHARHT") {
    e.charHt = RealValue(ctx, p);
    e.charHtGiven = true;
  } else if (n == "CHARDP") {
    e.charDp = RealValue(ctx, p);
    e.charDpGiven = true;
  } else if (n == "CHARIC") {
    e.charIc = RealValue(ctx, p);
    e.charIcGiven = true;
  } else if (n == "NEXTLARGER") {
    if (e.largerKind == LargerKind::VarChar || e.largerKind == LargerKind::VarCharRep) {
      Fail(ctx, {"*** Error : NEXTLARGER operator conflicts with the previously defined VARCHAR"});
    } else {
      e.nextLarger = ByteValue(ctx, p);
      e.largerKind = LargerKind::NextLarger;
      e.nextLargerGiven = true;
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace

void ReadCharacter(RunContext& ctx, OperatorResult r, OperatorBuffer& op) {
  const RunSettings& s = ctx.model.settings;
  const uint8_t mapFont = s.currentMapFont;
  const uint8_t tfmFont = s.currentTfmFont;
  if (op.length <= 0) Fail(ctx, {"*** Error : CHARACTER without parameter"});
  const uint8_t code = ByteValue(ctx, GetParameterText(op));

  CharMapEntry& e = ctx.model.chars[code];
  if (!e.mapCharGiven) e.mapChar = code;
  if (!e.mapFontGiven) e.mapFont = mapFont;
  if (!e.tfmCharGiven) e.tfmChar = code;
  if (!e.tfmFontGiven) e.tfmFont = tfmFont;

  if (r == OperatorResult::OperatorClosed) {
    Warn(ctx, {"*** Warning : CHARACTER without list parameters is ignored"});
    return;
  }
  ForEachSubOperator(ctx, r, op, [&](OperatorResult sub, int& depth) {
    const std::string& n = op.name;
    if (sub == OperatorResult::OperatorOpen) {
      if (depth > 1) {
        ++depth;
        table_reading::NestedListError(ctx, "*** Error : CHARACTER cannot have list parameters", n);
      } else if (n == "DVI" || n == "SETDVI") {
        ReadSetDvi(ctx, sub, op, code, mapFont);
      } else if (n == "VARCHAR") {
        ReadVarChar(ctx, sub, op, code);
      } else {
        Fail(ctx, {"*** Error : CHARACTER cannot have list parameters with sub-lists",
                   "            except SETDVI and VARCHAR. Parameter " + n + " is ignored."});
        depth = 2;
      }
      return;
    }
    if (depth != 1) return;
    if (!SetCharValue(ctx, code, mapFont, op))
      Fail(ctx, {"*** Error : Unknown CHARACTER sub-operator is ignored :" + n});
  });
}

void SetCharStatus(RunContext& ctx, uint8_t code, CharStatus kind) {
  CharMapEntry& e = ctx.model.chars[code];
  const CharStatus old = e.status;
  if (old == CharStatus::SetDvi) FreeDVIList(e);
  if (kind == CharStatus::SetDvi || (kind != old && old != CharStatus::Unknown))
    Warn(ctx, {std::string("*** Warning : ") + StatusName(kind) +
               " overwrites Character Status defined previously"});
  e.status = kind;
}

void ReadSetDvi(RunContext& ctx, OperatorResult r, OperatorBuffer& op, uint8_t code,
                uint8_t mapFont) {
  SetCharStatus(ctx, code, CharStatus::SetDvi);
  CharMapEntry& e = ctx.model.chars[code];
  FreeDVIList(e);
  if (op.length > 0)
    Fail(ctx, {"*** Error : CHARACTER/DVI cannot have string parameter",
               "***         String parameter is ignored"});
  if (r == OperatorResult::OperatorClosed) {
    Warn(ctx, {"*** Warning : CHARACTER/SETDVI without list parameters"});
    return;
  }
  bool fontSelected = false;
  int font = mapFont;
  ForEachSubOperator(ctx, r, op, [&](OperatorResult sub, int& depth) {
    const std::string& n = op.name;
    if (sub == OperatorResult::OperatorOpen) {
      ++depth;
      table_reading::NestedListError(
          ctx, "*** Error : CHARACTER/DVI cannot have list parameters", n);
      return;
    }
    if (depth != 1) return;
    DviNode node;
    if (n == "FONT" || n == "SELECTFONT") {
      node.kind = DviKind::SelectFont;
      node.font = ByteValue(ctx, GetParameterText(op));
      font = node.font;
      fontSelected = true;
    } else if (n == "CHAR" || n == "SETCHAR") {
      if (!fontSelected) {
        Warn(ctx, {"*** Warning : SELECTFONT D " + FormatInt(font) +
                   " is assumed before first SETCHAR from DVI list"});
        DviNode select;
        select.kind = DviKind::SelectFont;
        select.font = static_cast<int16_t>(font);
        e.dviList.push_back(select);
        fontSelected = true;
      }
      node.kind = DviKind::SetChar;
      node.character = ByteValue(ctx, GetParameterText(op));
    } else if (n == "RULE" || n == "SETRULE") {
      std::string text = GetParameterText(op);
      node.kind = DviKind::SetRule;
      node.value1 = ConvertToReal(ctx, text, false);
      node.value2 = ConvertToReal(ctx, text, true);
    } else if (n == "RIGHT" || n == "MOVERIGHT") {
      node = MoveNode(ctx, DviKind::MoveRight, op);
    } else if (n == "LEFT" || n == "MOVELEFT") {
      node = MoveNode(ctx, DviKind::MoveLeft, op);
    } else if (n == "UP" || n == "MOVEUP") {
      node = MoveNode(ctx, DviKind::MoveUp, op);
    } else if (n == "DOWN" || n == "MOVEDOWN") {
      node = MoveNode(ctx, DviKind::MoveDown, op);
    } else if (n == "PUSH") {
      node.kind = DviKind::Push;
      CheckNoRest(ctx, op, "PUSH");
    } else if (n == "POP") {
      node.kind = DviKind::Pop;
      CheckNoRest(ctx, op, "POP");
    } else if (n == "SPECIAL") {
      node.kind = DviKind::Special;
      node.text = SpecialText(ctx, op);
    } else if (n == "SPECIALHEX" || n == "HEX") {
      node.kind = DviKind::SpecialHex;
      node.text = HexText(ctx, op);
    } else {
      Fail(ctx, {"*** Error : Unknown CHARACTER/DVI sub-operator is ignored :" + n});
      return;
    }
    e.dviList.push_back(node);
  });
}

void ReadVarChar(RunContext& ctx, OperatorResult r, OperatorBuffer& op, uint8_t code) {
  CharMapEntry& e = ctx.model.chars[code];
  if (e.largerKind == LargerKind::NextLarger) {
    Fail(ctx, {"*** Error : VARCHAR conflicts with NEXTLARGER (defined earlier).",
               "            Operator VARCHAR is ignored."});
    ctx.reader.SkipOperator(r, op);
    return;
  }
  if (e.largerKind == LargerKind::None) e.largerKind = LargerKind::VarChar;
  e.varCharGiven = true;
  if (op.length > 0) Fail(ctx, {"*** Error : CHARACTER/VARCHAR with string parameter"});
  if (r == OperatorResult::OperatorClosed) {
    Warn(ctx, {"*** Warning : CHARACTER/VARCHAR without list parameters"});
    return;
  }
  ForEachSubOperator(ctx, r, op, [&](OperatorResult sub, int& depth) {
    const std::string& n = op.name;
    if (sub == OperatorResult::OperatorOpen) {
      ++depth;
      table_reading::NestedListError(
          ctx, "*** Error : CHARACTER/VARCHAR cannot have list parameters", n, " is ignored.");
      return;
    }
    if (depth != 1) return;
    if (n == "TOP") {
      e.varTop = ByteValue(ctx, GetParameterText(op));
      e.topGiven = true;
    } else if (n == "MID") {
      e.varMid = ByteValue(ctx, GetParameterText(op));
      e.midGiven = true;
    } else if (n == "BOT") {
      e.varBot = ByteValue(ctx, GetParameterText(op));
      e.botGiven = true;
    } else if (n == "REP") {
      e.varRep = ByteValue(ctx, GetParameterText(op));
      e.repGiven = true;
      e.largerKind = LargerKind::VarCharRep;
    } else {
      Fail(ctx, {"*** Error : Unknown VARCHAR sub-operator is ignored :" + n});
    }
  });
}

}  // namespace glymix
