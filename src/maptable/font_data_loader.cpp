/*
 * Fills the working records for a header source or a font from a data file. ReadHeaderData and
 * ReadFontData let OpenFontFile find the file and tell its format; a TFM file goes to its own
 * loader, and a property list is read operator by operator through HeaderDataOperator or
 * FontDataOperator. The header handler lets the coding scheme, family and face set in the MAP
 * TABLE win and flags what it took, while the font handler stores values without such flags.
 * Within a CHARACTER, the nesting depth is handed by reference to the VARCHAR reader and back, so
 * both must leave it matching the lists still open.
 */
#include "maptable/font_data_loader.h"

#include <string_view>

#include "base/text_format.h"
#include "maptable/font_file_search.h"
#include "maptable/tfm_font_loader.h"
#include "model/font_model.h"
#include "model/lig_program_check.h"
#include "script/script.h"
#include "maptable/header_reader.h"
#include "maptable/lig_table_reader.h"
#include "maptable/map_table_reader.h"
#include "script/value_conversion.h"

namespace glymix {
namespace {


using table_reading::UnknownOperator;

// The operators that both kinds of data file pass over with a warning.
bool IgnoredWithWarning(Script& script, const std::string& n) {
  if (n == "SEVENBITSAFEFLAG") {
    script.report.Report(Message::Warning("SEVENBITSAFEFLAG is ignored").AtSource());
  } else if (n == "HEADER") {
    script.report.Report(Message::Warning("HEADER is ignored").AtSource());
  } else {
    return false;
  }
  return true;
}

// Operators with one value and no sub-list, as both handlers check through RequireNoSubList. A
// name added here needs a branch of its own in FontDataOperator, or it ends in the last else there
// and is stored as the boundary character.
bool IsSimpleHeaderOperator(std::string_view n) {
  return n == "CHECKSUM" || n == "DESIGNSIZE" || n == "DESIGNUNITS" || n == "CODINGSCHEME" ||
         n == "FAMILY" || n == "FACE" || n == "SEVENBITSAFEFLAG" || n == "HEADER";
}

// One operator of a header data file.
void HeaderDataOperator(Script& script, FontModel& model, HeaderTriple& work, OperatorResult r,
                        OperatorBuffer& op) {
  RunSettings& s = model.settings;
  const HeaderGiven& v = s.header.given;  // what the MAP TABLE's HEADER set
  HeaderData& w = work.data;
  HeaderGiven& g = work.given;
  const std::string& n = op.name;

  if (IsSimpleHeaderOperator(n)) {
    script.source.RequireNoSubList(r, op.name);
    if (IgnoredWithWarning(script, n) || n == "CHECKSUM")
      return;  // a header source has no checksum
    if (n == "DESIGNSIZE" || n == "DESIGNUNITS") {
      // The source's own units are always kept: its FONTDIMEN values are
      // written in them. The MAP TABLE's values still win in the merge.
      const long double value = RealValue(script, GetParameterText(op));
      // A value of zero or below is reported and leaves both the number and its given flag as they
      // were.
      if (value > 0.0L) {
        const bool size = n == "DESIGNSIZE";
        (size ? w.designSize : w.designUnits) = value;
        (size ? g.designSize : g.designUnits) = true;
      } else {
        script.report.Report(Message::Error(n + " <= 0.0").AtSource());
      }
    } else if (n == "CODINGSCHEME") {
      // When the MAP TABLE has set this, the source's value is dropped and its given flag stays
      // unset; FAMILY and FACE below work the same way.
      if (!v.codingScheme) {
        w.codingScheme = GetParameterText(op);
        g.codingScheme = true;
      }
    } else if (n == "FAMILY") {
      if (!v.family) {
        w.family = GetParameterText(op);
        g.family = true;
      }
    } else if (n == "FACE") {
      if (!v.face) {
        w.face = ByteValue(script, GetParameterText(op));
        g.face = true;
      }
    }
  } else if (n == "FONTDIMEN") {
    ReadFontDimen(script, model, FontDimenMode::Keep, work.fontDimen, g, r, op);
    // Set in the run's settings, not in the working header, and whatever the list contained.
    s.fontDimenGiven = true;
  } else if (n == "BOUNDARYCHAR" || n == "BCHAR" || n == "LIGTABLE" || n == "CHARACTER" ||
             n == "CHAR" || n == "COMMENT") {
    // Any font's property list can serve as header source; a list of it
    // that is not closed ends at the next top-level operator.
    script.source.SkipOperator(r, op, table_reading::OnlyAtTopLevel);
  } else {
    UnknownOperator(script, r, op);
  }
}

// VARCHAR with a sub-list inside a font's CHARACTER; depth is 2 on entry
// and 1 (or 0 at the end of the input) on return.
void ReadFontVarChar(Script& script, FontChar& e, OperatorResult r, OperatorBuffer& op,
                     int& depth) {
  // Whichever of NEXTLARGER and VARCHAR comes first for a character wins, and the other is
  // reported and passed over.
  if (e.largerKind == LargerKind::NextLarger) {
    script.report.Report(
        Message::Error("VARCHAR operator conflicts with the previously defined NEXTLARGER")
            .AtSource());
    script.source.SkipOperator(r, op, table_reading::OnlyAtTopLevel);
    // SkipOperator has passed over the whole list but does not know this counter, so it is set by
    // hand to let the caller go on inside the CHARACTER.
    depth = 1;
    return;
  }
  // Set only from None, so a second VARCHAR list does not turn VarCharRep back into VarChar.
  if (e.largerKind == LargerKind::None) e.largerKind = LargerKind::VarChar;
  if (op.length > 0)
    script.report.Report(Message::Error("CHARACTER/VARCHAR with string parameter").AtSource());
  // Reads on until the VARCHAR's own list closes. A nested list raises depth to 3, its values fail
  // the depth 2 test, and its end brings depth back to 2.
  while (depth > 1) {
    const OperatorResult s = GetOperator(script, op);
    const std::string& n = op.name;
    if (s == OperatorResult::OperatorOpen) {
      ++depth;
      table_reading::NestedListError(
          script, "CHARACTER/VARCHAR cannot have list parameters", n);
    } else if (s == OperatorResult::ListClosed) {
      --depth;
    } else if (s == OperatorResult::EndOfInput) {
      script.source.ReportUnfinishedOperator();
      // Zero ends the caller's loop as well as this one, so the end of the input is not read
      // again.
      depth = 0;
    } else if (depth == 2) {
      if (n == "TOP") {
        e.varTop = ByteValue(script, GetParameterText(op));
      } else if (n == "MID") {
        e.varMid = ByteValue(script, GetParameterText(op));
      } else if (n == "BOT") {
        e.varBot = ByteValue(script, GetParameterText(op));
      } else if (n == "REP") {
        e.varRep = ByteValue(script, GetParameterText(op));
        // The kind records that a REP was given, so REP with value 0 can be told from no REP at
        // all.
        e.largerKind = LargerKind::VarCharRep;
      } else {
        script.report.Report(
            Message::Error("Unknown VARCHAR sub-operator is ignored :" + n).AtSource());
      }
    }
  }
}

// One CHARACTER sub-operator without a sub-list, at depth 1.
void FontCharValue(Script& script, FontChar& e, const OperatorBuffer& op) {
  const std::string_view n = op.name;
  if (n == "CHARWD") {
    e.charWd = RealValue(script, GetParameterText(op));
  } else if (n == "CHARHT") {
    e.charHt = RealValue(script, GetParameterText(op));
  } else if (n == "CHARDP") {
    e.charDp = RealValue(script, GetParameterText(op));
  } else if (n == "CHARIC") {
    e.charIc = RealValue(script, GetParameterText(op));
  } else if (n == "NEXTLARGER") {
    // A repeated NEXTLARGER simply replaces the earlier value; only a VARCHAR before it causes a
    // conflict.
    if (e.largerKind == LargerKind::None || e.largerKind == LargerKind::NextLarger) {
      e.nextLarger = ByteValue(script, GetParameterText(op));
      e.largerKind = LargerKind::NextLarger;
    } else {
      script.report.Report(
          Message::Error("NEXTLARGER operator conflicts with the previously defined VARCHAR")
              .AtSource());
    }
  } else if (n == "VARCHAR") {
    if (e.largerKind == LargerKind::NextLarger) {
      script.report.Report(
          Message::Error("VARCHAR operator conflicts with the previously defined NEXTLARGER")
              .AtSource());
      return;
    }
    // Even without a list the VARCHAR claims the character, so a NEXTLARGER after it is refused.
    if (e.largerKind == LargerKind::None) e.largerKind = LargerKind::VarChar;
    if (op.length > 0)
      script.report.Report(Message::Error("CHARACTER/VARCHAR with string parameter").AtSource());
    script.report.Report(Message::Warning("CHARACTER/VARCHAR without list parameters").AtSource());
  } else {
    script.report.Report(
        Message::Error("Unknown CHARACTER sub-operator is ignored :" + op.name).AtSource());
  }
}

// CHARACTER in font data: metrics and NEXTLARGER/VARCHAR of one character.
void ReadFontCharacter(Script& script, FontModel& model, FontCharTable& chars, OperatorResult r,
                       OperatorBuffer& op) {
  if (op.length <= 0)
    script.report.Report(Message::Error("CHARACTER without parameter").AtSource());
  // A code that does not convert leaves the character out.
  const std::optional<uint8_t> code = CodeValue(script, GetParameterText(op), {"", op});
  if (!code) {
    // The sub-list has to be consumed here, or its CHARWD and the like would reach the top-level
    // handler as operators of their own.
    script.source.SkipOperator(r, op, table_reading::OnlyAtTopLevel);
    return;
  }
  const uint8_t c = *code;
  // The entry is filled in place, so a second CHARACTER for the same code adds to the first: if it
  // gives only CHARHT, the earlier CHARWD stays.
  FontChar& e = chars[c];
  int depth = 1;
  if (r == OperatorResult::OperatorClosed) {
    script.report.Report(Message::Warning("CHARACTER without list parameters").AtSource());
    // No list follows, so the loop below is passed over; the character still becomes present.
    depth = 0;
  }
  if (e.present)
    script.report.Report(
        Message::Warning("CHARACTER " + model.settings.CharCode(c) + " was defined already")
            .AtSource());
  else
    e.present = true;

  while (depth > 0) {
    const OperatorResult s = GetOperator(script, op);
    // Tested before depth is changed for this operator. Names shorter than six letters, such as
    // FACE, do not count as a sign of a missing close and are handled as sub-operators.
    if ((s == OperatorResult::OperatorOpen || s == OperatorResult::OperatorClosed) &&
        op.name.size() >= 6 && table_reading::OnlyAtTopLevel("CHARACTER", op.name)) {
      // The CHARACTER was not closed: the next operator is read at the top.
      script.source.ResumeAtTopLevel(op, s, depth);
      break;
    }
    if (s == OperatorResult::OperatorOpen) {
      ++depth;
      // Only a VARCHAR directly inside the CHARACTER is read. Any other list is reported once, and
      // its values pass unread because depth stays above 1 until it closes.
      if (depth == 2 && op.name == "VARCHAR") {
        ReadFontVarChar(script, e, s, op, depth);
      } else {
        script.report.Report(
            Message::Error("CHARACTER cannot have list parameters other than VARCHAR.")
                .Then("Parameter " + op.name + " is ignored")
                .AtSource());
      }
    } else if (s == OperatorResult::ListClosed) {
      --depth;
    } else if (s == OperatorResult::EndOfInput) {
      script.source.ReportUnfinishedOperator();
      depth = 0;
    } else if (depth == 1) {
      FontCharValue(script, e, op);
    }
  }
}

// One operator of a font data file.
void FontDataOperator(Script& script, FontModel& model, WorkFont& font, OperatorResult r,
                      OperatorBuffer& op) {
  HeaderData& w = font.header.data;
  const std::string& n = op.name;
  if (IsSimpleHeaderOperator(n) || n == "BOUNDARYCHAR" || n == "BCHAR") {
    script.source.RequireNoSubList(r, op.name);
    if (IgnoredWithWarning(script, n)) return;
    const std::string p = GetParameterText(op);
    if (n == "CHECKSUM") {
      // Read as a signed number and stored with the same bits, so -1 becomes 4294967295. Text that
      // does not convert leaves the checksum as it was.
      if (const std::optional<int32_t> sum = CheckedIntegerValue(script, p, {"", op}))
        w.checksum = static_cast<uint32_t>(*sum);
    } else if (n == "DESIGNSIZE") {
      w.designSize = RealValue(script, p);
    } else if (n == "DESIGNUNITS") {
      w.designUnits = RealValue(script, p);
    } else if (n == "CODINGSCHEME") {
      w.codingScheme = p;
    } else if (n == "FAMILY") {
      w.family = p;
    } else if (n == "FACE") {
      w.face = ByteValue(script, p);
    } else {  // BOUNDARYCHAR, BCHAR
      // The last boundary character given wins, after the warning.
      if (font.boundaryChar)
        script.report.Report(Message::Warning("BOUNDARYCHAR is re-defined").AtSource());
      font.boundaryChar = ByteValue(script, p);
    }
  } else if (n == "FONTDIMEN") {
    HeaderGiven unused;  // a font's parameters carry no given flags
    ReadFontDimen(script, model, FontDimenMode::Store, font.header.fontDimen, unused, r, op);
  } else if (n == "LIGTABLE") {
    LigList list = ReadLigTable(script, model, r, op);
    if (list.empty()) return;
    // The new steps are checked by themselves before they join the font's list. The labels belong
    // to the font, so a second LIGTABLE is checked against the same array as the first.
    CheckLigPrograms(script.report, model.settings, list, font.labels);
    font.ligList.Append(list);
  } else if (n == "CHARACTER" || n == "CHAR") {
    ReadFontCharacter(script, model, font.chars, r, op);
  } else {
    UnknownOperator(script, r, op);
  }
}

}  // namespace

void ReadHeaderData(Script& script, FontModel& model, const std::string& name,
                    HeaderTriple& header) {
  // Found by the present search or TeX's; a TFM file has its own reader.
  const FoundFontFile file = OpenFontFile(script, name, "HEADER data");
  // If the file is missing, neither reader runs and the header keeps what it held on entry.
  if (file.format == FontFileFormat::Tfm) LoadTfmHeaderData(script, model, file.path, header);
  if (file.format != FontFileFormat::PropertyList) return;
  table_reading::ReadScriptFile(script, [&](OperatorResult r, OperatorBuffer& op) {
    HeaderDataOperator(script, model, header, r, op);
  });
}

void ReadFontData(Script& script, FontModel& model, const std::string& name, WorkFont& font) {
  // Cleared before the special names are tested, so EMPTY and DUMMY also start without labels or
  // ligature steps. The characters and header values are not reset here and keep what the caller
  // passed in.
  font.labels.fill(false);
  font.ligList.clear();
  font.ligProgramsChecked = false;
  const std::string upper = UpperCase(name);
  // Compared in upper case, so "empty" works too. EMPTY adds no characters, whereas DUMMY marks
  // every code present and leaves the metrics untouched; neither looks for a file.
  if (upper == "EMPTY") return;
  if (upper == "DUMMY") {
    for (FontChar& c : font.chars) c.present = true;
    return;
  }
  // Found by the present search or TeX's; a TFM file has its own reader.
  const FoundFontFile file = OpenFontFile(script, name, "FONT data");
  // Assigned in both cases, so a file found now clears a flag left from an earlier read.
  font.missing = file.format == FontFileFormat::Missing;
  if (file.format == FontFileFormat::Tfm) LoadTfmFontData(script, model, file.path, font);
  if (file.format != FontFileFormat::PropertyList) return;
  table_reading::ReadScriptFile(script, [&](OperatorResult r, OperatorBuffer& op) {
    FontDataOperator(script, model, font, r, op);
  });
}

}  // namespace glymix
