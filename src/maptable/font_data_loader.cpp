#include "maptable/font_data_loader.h"

#include <string_view>

#include "driver/run_context.h"
#include "driver/text_format.h"
#include "engine/lig_program.h"
#include "maptable/font_file_search.h"
#include "maptable/header_reader.h"
#include "maptable/lig_table_reader.h"
#include "maptable/map_table_reader.h"
#include "maptable/tfm_font_loader.h"
#include "script/value_conversion.h"

namespace glymix {
namespace {

using table_reading::Fail;
using table_reading::Warn;

using table_reading::NoSubList;
using table_reading::UnknownOperator;

// The operators that both kinds of data file pass over with a warning.
bool IgnoredWithWarning(RunContext& ctx, const std::string& n) {
  if (n == "SEVENBITSAFEFLAG") {
    Warn(ctx, {"*** Warning : SEVENBITSAFEFLAG is ignored"});
  } else if (n == "HEADER") {
    Warn(ctx, {"*** Warning : HEADER is ignored"});
  } else {
    return false;
  }
  return true;
}

bool IsSimpleHeaderOperator(std::string_view n) {
  return n == "CHECKSUM" || n == "DESIGNSIZE" || n == "DESIGNUNITS" || n == "CODINGSCHEME" ||
         n == "FAMILY" || n == "FACE" || n == "SEVENBITSAFEFLAG" || n == "HEADER";
}

// One operator of a header data file.
void HeaderDataOperator(RunContext& ctx, HeaderTriple& work, OperatorResult r, OperatorBuffer& op) {
  RunSettings& s = ctx.model.settings;
  const HeaderGiven& v = s.header.given;  // what the MAP TABLE's HEADER set
  HeaderData& w = work.data;
  HeaderGiven& g = work.given;
  const std::string& n = op.name;

  if (IsSimpleHeaderOperator(n)) {
    NoSubList(ctx, r, op);
    if (IgnoredWithWarning(ctx, n) || n == "CHECKSUM") return;  // a header source has no checksum
    if (n == "DESIGNSIZE" || n == "DESIGNUNITS") {
      // The source's own units are always kept: its FONTDIMEN values are
      // written in them. The MAP TABLE's values still win in the merge.
      const long double value = RealValue(ctx, GetParameterText(op));
      if (value > 0.0L) {
        const bool size = n == "DESIGNSIZE";
        (size ? w.designSize : w.designUnits) = value;
        g[size ? kGivenDesignSize : kGivenDesignUnits] = true;
      } else {
        Fail(ctx, {"*** Error : " + n + " <= 0.0"});
      }
    } else if (n == "CODINGSCHEME") {
      if (!v[kGivenCodingScheme]) {
        w.codingScheme = GetParameterText(op);
        g[kGivenCodingScheme] = true;
      }
    } else if (n == "FAMILY") {
      if (!v[kGivenFamily]) {
        w.family = GetParameterText(op);
        g[kGivenFamily] = true;
      }
    } else if (n == "FACE") {
      if (!v[kGivenFace]) {
        w.face = ByteValue(ctx, GetParameterText(op));
        g[kGivenFace] = true;
      }
    }
  } else if (n == "FONTDIMEN") {
    ReadFontDimen(ctx, FontDimenMode::Keep, work.fontDimen, g, r, op);
    s.fontDimenGiven = true;
  } else if (n == "BOUNDARYCHAR" || n == "BCHAR" || n == "LIGTABLE" || n == "CHARACTER" ||
             n == "CHAR" || n == "COMMENT") {
    // Any font's property list can serve as header source.
    ctx.reader.SkipOperator(r, op);
  } else {
    UnknownOperator(ctx, r, op);
  }
}

// VARCHAR with a sub-list inside a font's CHARACTER; depth is 2 on entry
// and 1 (or 0 at the end of the input) on return.
void ReadFontVarChar(RunContext& ctx, FontChar& e, OperatorResult r, OperatorBuffer& op,
                     int& depth) {
  if (e.largerKind == LargerKind::NextLarger) {
    Fail(ctx, {"*** Error : VARCHAR operator conflicts with the previously defined NEXTLARGER"});
    ctx.reader.SkipOperator(r, op);
    depth = 1;
    return;
  }
  if (e.largerKind == LargerKind::None) e.largerKind = LargerKind::VarChar;
  if (op.length > 0) Fail(ctx, {"*** Error : CHARACTER/VARCHAR with string parameter"});
  while (depth > 1) {
    const OperatorResult s = GetOperator(ctx, op);
    const std::string& n = op.name;
    if (s == OperatorResult::OperatorOpen) {
      ++depth;
      table_reading::NestedListError(
          ctx, "*** Error : CHARACTER/VARCHAR cannot have list parameters", n);
    } else if (s == OperatorResult::ListClosed) {
      --depth;
    } else if (s == OperatorResult::EndOfInput) {
      table_reading::ReportUnfinished(ctx);
      depth = 0;
    } else if (depth == 2) {
      if (n == "TOP") {
        e.varTop = ByteValue(ctx, GetParameterText(op));
      } else if (n == "MID") {
        e.varMid = ByteValue(ctx, GetParameterText(op));
      } else if (n == "BOT") {
        e.varBot = ByteValue(ctx, GetParameterText(op));
      } else if (n == "REP") {
        e.varRep = ByteValue(ctx, GetParameterText(op));
        e.largerKind = LargerKind::VarCharRep;
      } else {
        Fail(ctx, {"*** Error : Unknown VARCHAR sub-operator is ignored :" + n});
      }
    }
  }
}

// One CHARACTER sub-operator without a sub-list, at depth 1.
void FontCharValue(RunContext& ctx, FontChar& e, const OperatorBuffer& op) {
  const std::string_view n = op.name;
  if (n == "CHARWD") {
    e.charWd = RealValue(ctx, GetParameterText(op));
  } else if (n == "CHARHT") {
    e.charHt = RealValue(ctx, GetParameterText(op));
  } else if (n == "CHARDP") {
    e.charDp = RealValue(ctx, GetParameterText(op));
  } else if (n == "CHARIC") {
    e.charIc = RealValue(ctx, GetParameterText(op));
  } else if (n == "NEXTLARGER") {
    if (e.largerKind == LargerKind::None || e.largerKind == LargerKind::NextLarger) {
      e.nextLarger = ByteValue(ctx, GetParameterText(op));
      e.largerKind = LargerKind::NextLarger;
    } else {
      Fail(ctx, {"*** Error : NEXTLARGER operator conflicts with the previously defined VARCHAR"});
    }
  } else if (n == "VARCHAR") {
    if (e.largerKind == LargerKind::NextLarger) {
      Fail(ctx, {"*** Error : VARCHAR operator conflicts with the previously defined NEXTLARGER"});
      return;
    }
    if (e.largerKind == LargerKind::None) e.largerKind = LargerKind::VarChar;
    if (op.length > 0) Fail(ctx, {"*** Error : CHARACTER/VARCHAR with string parameter"});
    Warn(ctx, {"*** Warning : CHARACTER/VARCHAR without list parameters"});
  } else {
    Fail(ctx, {"*** Error : Unknown CHARACTER sub-operator is ignored :" + op.name});
  }
}

// CHARACTER in font data: metrics and NEXTLARGER/VARCHAR of one character.
void ReadFontCharacter(RunContext& ctx, CharTable& chars, OperatorResult r, OperatorBuffer& op) {
  if (op.length <= 0) Fail(ctx, {"*** Error : CHARACTER without parameter"});
  const uint8_t c = ByteValue(ctx, GetParameterText(op));
  FontChar& e = chars[c];
  int depth = 1;
  if (r == OperatorResult::OperatorClosed) {
    Warn(ctx, {"*** Warning : CHARACTER without list parameters"});
    depth = 0;
  }
  if (e.present)
    Warn(ctx, {"*** Warning : CHARACTER " + ctx.CharCode(c) + " was defined already"});
  else
    e.present = true;

  while (depth > 0) {
    const OperatorResult s = GetOperator(ctx, op);
    if (s == OperatorResult::OperatorOpen) {
      ++depth;
      if (depth == 2 && op.name == "VARCHAR") {
        ReadFontVarChar(ctx, e, s, op, depth);
      } else {
        Fail(ctx, {"*** Error : CHARACTER cannot have list parameters other than VARCHAR.",
                   "            Parameter " + op.name + " is ignored"});
      }
    } else if (s == OperatorResult::ListClosed) {
      --depth;
    } else if (s == OperatorResult::EndOfInput) {
      table_reading::ReportUnfinished(ctx);
      depth = 0;
    } else if (depth == 1) {
      FontCharValue(ctx, e, op);
    }
  }
}

// One operator of a font data file.
void FontDataOperator(RunContext& ctx, WorkFont& font, OperatorResult r, OperatorBuffer& op) {
  HeaderData& w = font.header.data;
  const std::string& n = op.name;
  if (IsSimpleHeaderOperator(n) || n == "BOUNDARYCHAR" || n == "BCHAR") {
    NoSubList(ctx, r, op);
    if (IgnoredWithWarning(ctx, n)) return;
    const std::string p = GetParameterText(op);
    if (n == "CHECKSUM") {
      w.checksum = static_cast<uint32_t>(IntegerValue(ctx, p));
    } else if (n == "DESIGNSIZE") {
      w.designSize = RealValue(ctx, p);
    } else if (n == "DESIGNUNITS") {
      w.designUnits = RealValue(ctx, p);
    } else if (n == "CODINGSCHEME") {
      w.codingScheme = p;
    } else if (n == "FAMILY") {
      w.family = p;
    } else if (n == "FACE") {
      w.face = ByteValue(ctx, p);
    } else {  // BOUNDARYCHAR, BCHAR
      if (w.boundaryCharGiven) Warn(ctx, {"*** Warning : BOUNDARYCHAR is re-defined"});
      w.boundaryChar = ByteValue(ctx, p);
      w.boundaryCharGiven = true;
    }
  } else if (n == "FONTDIMEN") {
    HeaderGiven unused;  // a font's parameters carry no given flags
    ReadFontDimen(ctx, FontDimenMode::Store, font.header.fontDimen, unused, r, op);
  } else if (n == "LIGTABLE") {
    LigList list = ReadLigTable(ctx, r, op);
    if (list.empty()) return;
    CheckLigPrograms(ctx, list, font.labels);
    font.ligList.Append(list);
  } else if (n == "CHARACTER" || n == "CHAR") {
    ReadFontCharacter(ctx, font.chars, r, op);
  } else {
    UnknownOperator(ctx, r, op);
  }
}

}  // namespace

void ReadHeaderData(RunContext& ctx, const std::string& name, HeaderTriple& header) {
  // Found by the present search or TeX's; a TFM file has its own reader.
  const FoundFontFile file = OpenFontFile(ctx, name, "HEADER data");
  if (file.kind == FontFileKind::Tfm) LoadTfmHeaderData(ctx, file.path, header);
  if (file.kind != FontFileKind::PropertyList) return;
  table_reading::ReadScriptFile(ctx, [&](OperatorResult r, OperatorBuffer& op) {
    HeaderDataOperator(ctx, header, r, op);
  });
}

void ReadFontData(RunContext& ctx, const std::string& name, WorkFont& font) {
  font.labels.fill(false);
  font.ligList.clear();
  const std::string upper = UpperCase(name);
  if (upper == "EMPTY") return;
  if (upper == "DUMMY") {
    for (FontChar& c : font.chars) c.present = true;
    return;
  }
  // Found by the present search or TeX's; a TFM file has its own reader.
  const FoundFontFile file = OpenFontFile(ctx, name, "FONT data");
  if (file.kind == FontFileKind::Tfm) LoadTfmFontData(ctx, file.path, font);
  if (file.kind != FontFileKind::PropertyList) return;
  table_reading::ReadScriptFile(ctx, [&](OperatorResult r, OperatorBuffer& op) {
    FontDataOperator(ctx, font, r, op);
  });
}

}  // namespace glymix
