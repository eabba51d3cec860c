/*
 * Reads what a MAP TABLE says about character codes and stores it in model.chars. ReadCharacter
 * handles one code and applies each sub-operator as it comes; ReadCharacters first collects the
 * sub-operators of a range and then applies them code by code. Both use SetCharValue, and
 * SetGlyphSource settles conflicts between mapping, accents, DVI lists and DISCARD. ReadSetDvi and
 * ReadVarChar read the sub-operators that have lists of their own. One OperatorBuffer is shared:
 * each sub-operator overwrites it, so the outer operator's text must be taken before its list is
 * read.
 */
#include "maptable/character_reader.h"

#include <optional>
#include <vector>

#include "base/number_format.h"
#include "base/text_format.h"
#include "maptable/accent_reader.h"
#include "maptable/glyph_name_codes.h"
#include "maptable/map_table_reader.h"
#include "model/font_model.h"
#include "model/vocabulary.h"
#include "script/script.h"
#include "script/value_conversion.h"

namespace glymix {
namespace {

using table_reading::ForEachSubOperator;

// A value the table gives the code itself: the code has it, and keeps it
// as its own against any source.
template <class T>
void Give(T& value, std::optional<T>& given, T v) {
  // The filled optional tells an explicit value from a default, even when the two are equal.
  value = v;
  given = v;
}

const char* GlyphSourceName(GlyphSource s) {
  switch (s) {
    case GlyphSource::Unknown: return "UNKNOWN";
    case GlyphSource::Mapped: return "MAP commands";
    case GlyphSource::DviProgram: return "SETDVI";
    case GlyphSource::Discarded: return "DISCARD";
    case GlyphSource::Composite: return kAccentName;
  }
  return "";
}

// Lower case is not accepted, since HexText changes its text to upper case first.
bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// The SPECIALHEX text: upper case, every non-hex character replaced by 0,
// an odd last digit dropped. Either changes the special the virtual font
// carries, so both are errors of the run.
std::string HexText(Script& script, const OperatorBuffer& op) {
  std::string s = UpperCase(TrimBlanks(StringValue(script, GetParameterText(op))));
  // Characters are replaced in place, so a second message quotes the text with the first one
  // already changed. "1G2" becomes "102", and its odd length then leaves "10".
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
    // ConvertToString takes its value off the front of `text`; the copy shows whether it did.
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
  // What follows is only a report: the PUSH or POP still goes into the list.
  if (rest.empty()) return;
  script.report.Report(
      Message::Error(std::string("Rest of operator CHARACTER/DVI/") + what + " is ignored :")
          .WarningText()
          .Then(11, "\"" + rest + "\"")
          .AtSource());
}

// SETCHAR c of a code (of CHARACTER, or one of a CHARACTERS range): the
// code is mapped from character c.
void GiveMapChar(Script& script, FontModel& model, uint8_t code, uint8_t c) {
  SetGlyphSource(script, model, code, GlyphSource::Mapped);
  MapSource& map = model.chars[code].map;
  if (map.characterGiven)
    script.report.Report(Message::Warning("SETCHAR is redefined").AtSource());
  // The later SETCHAR wins. The flag below also keeps TakeDefaults from putting the code's own
  // number here.
  map.character = c;
  map.characterGiven = true;
}

// TFMCHAR c: the code takes the metrics of character c.
void GiveTfmChar(Script& script, VirtualChar& e, uint8_t c) {
  // The second half holds after NOTFMDATA, which this call revokes by setting `data` again.
  if (e.tfm.characterGiven || (e.tfm.given && !e.tfm.data))
    script.report.Report(Message::Warning("CHARACTER/(TFMCHAR,NOTFMDATA) is redefined."));
  e.tfm.character = c;
  e.tfm.given = e.tfm.data = e.tfm.characterGiven = true;
}

// One CHARACTER sub-operator without a sub-list; false for an unknown one.
bool SetCharValue(Script& script, FontModel& model, uint8_t code, uint8_t mapFont,
                  OperatorBuffer& op) {
  // The result is true also when a value does not convert, because the callers answer false with a
  // message that the name is unknown.
  VirtualChar& e = model.chars[code];
  const std::string& n = op.name;
  const std::string p = GetParameterText(op);
  // A value that does not convert leaves the sub-operator out.
  const OperatorNamed named{"CHARACTER", op};
  const auto checked = [&](ByteKind kind) {
    // A copy, because conversion takes the value off the text it is given.
    std::string text = p;
    return CheckedByte(script, text, true, kind, named);
  };
  if (n == "DVI" || n == "SETDVI") {
    // Only the form without a list gets here, so this sets the glyph source but reads no commands.
    ReadSetDvi(script, model, OperatorResult::OperatorClosed, op, code, mapFont);
  } else if (n == "VARCHAR") {
    ReadVarChar(script, model, OperatorResult::OperatorClosed, op, code);
  } else if (n == "TFMFONT") {
    const std::optional<uint8_t> font = checked(ByteKind::FontNumber);
    if (!font) return true;
    e.tfm.font = *font;
    if (e.tfm.fontGiven || (e.tfm.given && !e.tfm.data))
      script.report.Report(Message::Warning("CHARACTER/(TFMFONT,NOTFMDATA) is redefined."));
    e.tfm.given = e.tfm.data = e.tfm.fontGiven = true;
  } else if (n == "TFMCHAR") {
    const std::optional<uint8_t> c = ComponentCode(script, p, model.tfmCharNames[code], named);
    if (c) GiveTfmChar(script, e, *c);
  } else if (n == "NOTFMDATA") {
    if (e.tfm.given && e.tfm.data)
      script.report.Report(Message::Warning("CHARACTER/(TFMCHAR,TFMFONT) is redefined."));
    e.tfm.given = true;
    // With both flags cleared, TakeDefaults fills font and character again if a later CHARACTER
    // names this code.
    e.tfm.data = e.tfm.fontGiven = e.tfm.characterGiven = false;
  } else if (n == "SELECTFONT" || n == "FONT") {
    const std::optional<uint8_t> font = checked(ByteKind::FontNumber);
    if (!font) return true;
    // Set only once the number has converted, so a bad SELECTFONT leaves the glyph source as it
    // was.
    SetGlyphSource(script, model, code, GlyphSource::Mapped);
    e.map.font = *font;
    if (e.map.fontGiven)
      script.report.Report(Message::Warning("SELECTFONT is redefined").AtSource());
    e.map.fontGiven = true;
  } else if (n == "SETCHAR" || n == "CHAR") {
    const std::optional<uint8_t> c = ComponentCode(script, p, model.mapCharNames[code], named);
    if (c) GiveMapChar(script, model, code, *c);
  } else if (n == kAccentName || n == kBelowAccentName) {
    ReadAccent(script, model, code, n == kAccentName ? AccentPlace::Above : AccentPlace::Below, p);
  } else if (n == kNoKernLikeName) {
    ReadNoKernLike(script, model, code, p);
  } else if (n == "DISCARD") {
    SetGlyphSource(script, model, code, GlyphSource::Discarded);
  } else if (n == "UNKNOWN") {
    SetGlyphSource(script, model, code, GlyphSource::Unknown);
  } else if (n == "PHANTOM" || n == "NOPHANTOM") {
    Give(e.phantom, e.given.phantom, n == "PHANTOM");
  } else if (n == "AUTOTFMWIDTH") {
    // The optional equals false only after an explicit NOAUTOTFMWIDTH; when nothing was given the
    // test fails and no warning comes.
    if (e.given.autoTfmWidth == false)
      script.report.Report(Message::Warning("CHARACTER/NOAUTOTFMWIDTH is redefined."));
    Give(e.autoTfmWidth, e.given.autoTfmWidth, true);
  } else if (n == "NOAUTOTFMWIDTH") {
    if (e.given.autoTfmWidth == true)
      script.report.Report(Message::Warning("CHARACTER/AUTOTFMWIDTH is redefined."));
    Give(e.autoTfmWidth, e.given.autoTfmWidth, false);
  } else if (n == "PKWIDTH") {
    if (const std::optional<long double> v = CheckedRealValue(script, p, named))
      Give(e.pkWidth, e.given.pkWidth, *v);
  } else if (n == "CHARWD") {
    if (const std::optional<long double> v = CheckedRealValue(script, p, named))
      Give(e.charWd, e.given.charWd, *v);
  } else if (n == "CHARHT") {
    if (const std::optional<long double> v = CheckedRealValue(script, p, named))
      Give(e.charHt, e.given.charHt, *v);
  } else if (n == "CHARDP") {
    if (const std::optional<long double> v = CheckedRealValue(script, p, named))
      Give(e.charDp, e.given.charDp, *v);
  } else if (n == "CHARIC") {
    if (const std::optional<long double> v = CheckedRealValue(script, p, named))
      Give(e.charIc, e.given.charIc, *v);
  } else if (n == "NEXTLARGER") {
    // The earlier of NEXTLARGER and VARCHAR wins. The value is not even converted here, and
    // ReadVarChar refuses its list in the same way after a NEXTLARGER.
    if (e.largerKind == LargerKind::VarChar || e.largerKind == LargerKind::VarCharRep) {
      script.report.Report(
          Message::Error("NEXTLARGER operator conflicts with the previously defined VARCHAR")
              .AtSource());
    } else if (const std::optional<uint8_t> c = checked(ByteKind::Code)) {
      Give(e.nextLarger, e.given.nextLarger, *c);
      e.largerKind = LargerKind::NextLarger;
    }
  } else {
    return false;
  }
  return true;
}


// The default fields of a code that a CHARACTER names.
void TakeDefaults(VirtualChar& e, uint8_t code, uint8_t mapFont, uint8_t tfmFont) {
  // Without SETCHAR or TFMCHAR a code stands for the character of the same number: code 65 takes
  // character 65. Fields that were given stay, even when a second CHARACTER names the code under
  // another current font.
  if (!e.map.characterGiven) e.map.character = code;
  if (!e.map.fontGiven) e.map.font = mapFont;
  if (!e.tfm.characterGiven) e.tfm.character = code;
  if (!e.tfm.fontGiven) e.tfm.font = tfmFont;
}

// SETCHAR or TFMCHAR of a range: its first character, converted once.
struct RangeStart {
  bool isMap = false;
  uint8_t code = 0;
  // While a glyph name is pending here, `code` is not used; the name goes to each code of the
  // range together with an offset.
  GlyphNameUse glyph;
};

}  // namespace

void ReadCharacter(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op) {
  const RunSettings& s = model.settings;
  const uint8_t mapFont = s.currentMapFont;
  const uint8_t tfmFont = s.currentTfmFont;
  if (op.length <= 0)
    script.report.Report(Message::Error("CHARACTER without parameter").AtSource());
  const SourcePosition at = script.source.OperatorPosition();
  const std::string codeText = GetParameterText(op);
  // A code that does not convert leaves the whole CHARACTER out.
  const std::optional<uint8_t> given = CodeValue(script, codeText, {"", op});
  if (!given) {
    // The list of a refused CHARACTER has to be passed over, or its sub-operators would be taken
    // for operators of the table itself.
    script.source.SkipOperator(r, op, table_reading::OnlyAtTopLevel);
    return;
  }
  const uint8_t code = *given;

  VirtualChar& e = model.chars[code];
  e.at = at;
  TakeDefaults(e, code, mapFont, tfmFont);

  // Position and defaults are stored by now, so even a CHARACTER without a list leaves them in the
  // code.
  if (r == OperatorResult::OperatorClosed) {
    script.report.Report(
        Message::Warning("CHARACTER without list parameters is ignored").AtSource());
    return;
  }
  ForEachSubOperator(script, r, op, [&](OperatorResult sub, int& depth) {
    const std::string& n = op.name;
    if (sub == OperatorResult::OperatorOpen) {
      // Depth 1 is CHARACTER's own list. A refused sub-list sets it to 2 and lists nested deeper
      // add one more, so the test further down passes over everything inside. SETDVI and VARCHAR
      // read their lists themselves and leave the depth alone.
      if (depth > 1) {
        ++depth;
        table_reading::NestedListError(script, "CHARACTER cannot have list parameters", n);
      } else if (n == "DVI" || n == "SETDVI") {
        ReadSetDvi(script, model, sub, op, code, mapFont);
      } else if (n == "VARCHAR") {
        ReadVarChar(script, model, sub, op, code);
      } else {
        script.report.Report(Message::Error("CHARACTER cannot have list parameters with sub-lists")
                                 .Then("except SETDVI and VARCHAR. Parameter " + n + " is ignored.")
                                 .AtSource());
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

void ReadCharacters(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op) {
  const RunSettings& s = model.settings;
  const uint8_t mapFont = s.currentMapFont;
  const uint8_t tfmFont = s.currentTfmFont;
  if (op.length <= 0)
    script.report.Report(Message::Error("CHARACTERS without parameter").AtSource());
  std::string text = GetParameterText(op);
  // Codes that do not convert leave the whole CHARACTERS out.
  const std::optional<uint8_t> from = CheckedByte(script, text, false, ByteKind::Code, {"", op});
  // The first conversion has taken its value off `text`, which now begins with the last code of
  // the range.
  const std::optional<uint8_t> to =
      from ? CheckedByte(script, text, true, ByteKind::Code, {"", op}) : std::nullopt;
  if (!from || !to) {
    script.source.SkipOperator(r, op, table_reading::OnlyAtTopLevel);
    return;
  }
  const uint8_t first = *from;
  const uint8_t last = *to;
  // Unlike CHARACTER, this returns before TakeDefaults, so the codes stay untouched.
  if (r == OperatorResult::OperatorClosed) {
    script.report.Report(
        Message::Warning("CHARACTERS without list parameters is ignored").AtSource());
    return;
  }
  // The sub-operators are read once and then applied to every code.
  std::vector<OperatorBuffer> items;
  // Runs parallel to `items`: empty for a sub-operator that SetCharValue handles, filled for one
  // whose character advances with the code. Both must grow together, or starts[i] would belong to
  // another item.
  std::vector<std::optional<RangeStart>> starts;
  ForEachSubOperator(script, r, op, [&](OperatorResult sub, int& depth) {
    if (sub == OperatorResult::OperatorOpen) {
      ++depth;
      table_reading::NestedListError(script, "CHARACTERS cannot have list parameters", op.name);
      return;
    }
    if (depth != 1) return;
    const std::string& n = op.name;
    std::optional<RangeStart> start;
    if (n == "SETCHAR" || n == "CHAR" || n == "TFMCHAR") {
      start.emplace();
      start->isMap = n != "TFMCHAR";
      const std::optional<uint8_t> c =
          ComponentCode(script, GetParameterText(op), start->glyph, {kCharactersName, op});
      if (!c) return;  // left out
      start->code = *c;
    }
    // A copy is needed, as the next sub-operator overwrites op.
    items.push_back(op);
    starts.push_back(std::move(start));
  });
  // Tested after the list, so that its sub-operators are consumed even for an empty range. Two
  // equal codes are a range of one.
  if (last < first) {
    script.report.Report(Message::Error("CHARACTERS " + s.CharCode(first) + " " +
                                        s.CharCode(last) + " is an empty range")
                             .AtSource());
    return;
  }
  // The counter is an int: a uint8_t could never pass a `last` of 255, and the loop would not end.
  for (int v = first; v <= last; ++v) {
    const uint8_t code = static_cast<uint8_t>(v);
    // The distance from the first code is added to the start character: for codes 65..70 with a
    // SETCHAR of 97, code 67 has k = 2 and gets character 99.
    const int k = v - first;
    VirtualChar& e = model.chars[code];
    TakeDefaults(e, code, mapFont, tfmFont);
    for (std::size_t i = 0; i < items.size(); ++i) {
      OperatorBuffer& item = items[i];
      if (!starts[i]) {
        if (!SetCharValue(script, model, code, mapFont, item))
          script.report.Report(
              Message::Error("Unknown CHARACTERS sub-operator is ignored :" + item.name)
                  .AtSource());
        continue;
      }
      const RangeStart& start = *starts[i];
      // A start of 250 over codes 10..20 gives codes 10..15 the characters 250..255. From code 16
      // on, 250 + 6 = 256 does not fit, and only this item is skipped for the code. A pending name
      // has no number to test yet.
      if (!start.glyph.pending && start.code + k > 255) {
        script.report.Report(Message::Error("CHARACTERS " + s.CharCode(code) + ": " + item.name +
                                            " " + s.CharCode(start.code) + " + " +
                                            FormatInt(k) + " is beyond code 255")
                                 .AtSource());
        continue;
      }
      GlyphNameUse glyph = start.glyph;
      glyph.offset = static_cast<uint8_t>(k);
      // For a pending name the 0 only holds the place; glyph.offset keeps how far the code lies
      // from the start of the range.
      const uint8_t c = static_cast<uint8_t>(start.glyph.pending ? 0 : start.code + k);
      if (start.isMap) {
        GiveMapChar(script, model, code, c);
        // Stored whether pending or not, so that a name from an earlier SETCHAR of this code does
        // not stay behind.
        model.mapCharNames[code] = glyph;
      } else {
        GiveTfmChar(script, e, c);
        model.tfmCharNames[code] = glyph;
      }
    }
  }
}

void SetGlyphSource(Script& script, FontModel& model, uint8_t code, GlyphSource kind) {
  VirtualChar& e = model.chars[code];
  const GlyphSource old = e.glyph;
  // A mapped glyph takes accents, and an accented one stays so when its
  // SELECTFONT or SETCHAR comes after them.
  if ((old == GlyphSource::Mapped && kind == GlyphSource::Composite) ||
      (old == GlyphSource::Composite && kind == GlyphSource::Mapped)) {
    e.glyph = GlyphSource::Composite;
    return;
  }
  // The commands belong to the old source and would otherwise stay with the code under its new
  // one.
  if (old == GlyphSource::DviProgram) FreeDVIList(e);
  if (kind == GlyphSource::DviProgram || (kind != old && old != GlyphSource::Unknown))
    script.report.Report(
        Message::Warning(std::string(GlyphSourceName(kind)) +
                         " overwrites Character Status defined previously")
            .AtSource());
  // The last source wins; a warning does not hold the change back.
  e.glyph = kind;
}

void ReadSetDvi(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op,
                uint8_t code, uint8_t mapFont) {
  // Done before the list is looked at, so a SETDVI without one still makes the code a DVI program.
  SetGlyphSource(script, model, code, GlyphSource::DviProgram);
  VirtualChar& e = model.chars[code];
  // The nodes below are only appended, so the list must start empty for a repeated SETDVI to
  // replace the earlier one.
  FreeDVIList(e);
  if (op.length > 0)
    script.report.Report(Message::Error("CHARACTER/DVI cannot have string parameter")
                             .Then(0, "***         String parameter is ignored")
                             .AtSource());
  if (r == OperatorResult::OperatorClosed) {
    script.report.Report(Message::Warning("CHARACTER/SETDVI without list parameters").AtSource());
    return;
  }
  bool fontSelected = false;
  // Starts from the table's current map font, not from a SELECTFONT of the CHARACTER itself.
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
      return;
    }
    DviNode node;
    node.kind = *kind;
    // A code or font number that does not convert leaves the command out.
    std::optional<uint8_t> byte;
    // Converted ahead of the switch, so that a SETCHAR that is left out adds no assumed SELECTFONT
    // node either.
    if (*kind == DviKind::SelectFont || *kind == DviKind::SetChar) {
      std::string p = GetParameterText(op);
      byte = *kind == DviKind::SetChar
                 ? ComponentCode(script, p, node.glyph, {"CHARACTER/DVI", op})
                 : CheckedByte(script, p, true, ByteKind::FontNumber, {"CHARACTER/DVI", op});
      if (!byte) return;
    }
    switch (*kind) {
      case DviKind::SelectFont:
        node.font = *byte;
        font = node.font;
        fontSelected = true;
        break;
      case DviKind::SetChar:
        // A font must be selected before a character is set. With current map font 2, a list that
        // opens with SETCHAR gets a node for font 2 in front of it; fontSelected then keeps that
        // from happening again.
        if (!fontSelected) {
          script.report.Report(Message::Warning("SELECTFONT D " + FormatInt(font) +
                     " is assumed before first SETCHAR from DVI list").AtSource());
          DviNode select;
          select.kind = DviKind::SelectFont;
          select.font = static_cast<int16_t>(font);
          e.dviList.push_back(select);
          fontSelected = true;
        }
        node.character = *byte;
        break;
      case DviKind::SetRule: {
        // A size that does not convert leaves the rule out.
        std::string text = GetParameterText(op);
        const OperatorNamed what{"CHARACTER/DVI", op};
        // Height comes first, then width, each taken off the front of `text`: "R 0.4 R 5" gives
        // value1 = 0.4 and value2 = 5.
        const std::optional<long double> height = CheckedReal(script, text, false, what);
        if (!height) return;
        const std::optional<long double> width = CheckedReal(script, text, true, what);
        if (!width) return;
        node.value1 = *height;
        node.value2 = *width;
        break;
      }
      case DviKind::MoveRight:
      case DviKind::MoveLeft:
      case DviKind::MoveUp:
      case DviKind::MoveDown: {
        const std::optional<long double> v =
            CheckedRealValue(script, GetParameterText(op), {"CHARACTER/DVI", op});
        if (!v) return;
        // The amount is stored as given for all four moves; the direction is only in node.kind.
        node.value1 = *v;
        break;
      }
      case DviKind::Push:
      case DviKind::Pop: CheckNoRest(script, op, DviKindName(*kind)); break;
      case DviKind::Special: node.text = SpecialText(script, op); break;
      case DviKind::SpecialHex: node.text = HexText(script, op); break;
    }
    // Nodes keep the order of the table. A `return` above skips this line and so drops the
    // command.
    e.dviList.push_back(node);
  });
}

void ReadVarChar(Script& script, FontModel& model, OperatorResult r, OperatorBuffer& op,
                 uint8_t code) {
  VirtualChar& e = model.chars[code];
  if (e.largerKind == LargerKind::NextLarger) {
    script.report.Report(Message::Error("VARCHAR conflicts with NEXTLARGER (defined earlier).")
                             .Then("Operator VARCHAR is ignored.")
                             .AtSource());
    // The list is consumed although nothing of it is used, so that reading goes on behind it.
    script.source.SkipOperator(r, op, table_reading::OnlyAtTopLevel);
    return;
  }
  // Only None is changed, so a second VARCHAR does not take VarCharRep back to VarChar. An empty
  // VARCHAR counts too and blocks a later NEXTLARGER.
  if (e.largerKind == LargerKind::None) e.largerKind = LargerKind::VarChar;
  e.given.varChar = true;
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
    // Only a known name has its value converted; an unknown one gets just the message about its
    // name.
    const bool piece = n == "TOP" || n == "MID" || n == "BOT" || n == "REP";
    std::optional<uint8_t> c;
    if (piece) {
      // A code that does not convert leaves the piece out.
      c = CodeValue(script, GetParameterText(op), {"CHARACTER/VARCHAR", op});
      if (!c) return;
    }
    if (n == "TOP") {
      Give(e.varTop, e.given.top, *c);
    } else if (n == "MID") {
      Give(e.varMid, e.given.mid, *c);
    } else if (n == "BOT") {
      Give(e.varBot, e.given.bot, *c);
    } else if (n == "REP") {
      Give(e.varRep, e.given.rep, *c);
      // Marks that the repeated piece was given, in whatever order the pieces come.
      e.largerKind = LargerKind::VarCharRep;
    } else {
      script.report.Report(
          Message::Error("Unknown VARCHAR sub-operator is ignored :" + n).AtSource());
    }
  });
}

}  // namespace glymix
