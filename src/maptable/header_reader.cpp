#include "maptable/header_reader.h"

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

// HEADER/FONT: a component font is the header source.
void SetHeaderFont(RunContext& ctx, const OperatorBuffer& op) {
  RunSettings& s = ctx.model.settings;
  const int16_t n = static_cast<int16_t>(IntegerValue(ctx, GetParameterText(op)));
  if (s.headerFont >= 0)
    Warn(ctx, {"*** MAPFONT " + FormatInt(s.headerFont) + " was specified already.",
               "    MAPFONT " + FormatInt(n) + " is used as the Header File now."});
  if (!s.headerFile.empty()) {
    Warn(ctx, {"*** Header File was specified already (" + s.headerFile + ").",
               "    MAPFONT " + FormatInt(n) + " is used as the Header File."});
    s.headerFile.clear();
  }
  s.headerFont = n;
}

// HEADER/FILE: a property-list file is the header source.
void SetHeaderFile(RunContext& ctx, const OperatorBuffer& op) {
  RunSettings& s = ctx.model.settings;
  const std::string f = StringValue(ctx, GetParameterText(op));
  if (s.headerFont >= 0) {
    Warn(ctx, {"*** MAPFONT " + FormatInt(s.headerFont) + " was specified.",
               "    New Header File " + f + " is used now."});
    s.headerFont = -1;
  }
  if (!s.headerFile.empty())
    Warn(ctx, {"*** Header File was specified already (" + s.headerFile + ").",
               "    New Header File " + f + " is used."});
  s.headerFile = Cut(f, 127);
}

// DESIGNSIZE and DESIGNUNITS: a real above 0.
void SetDesignValue(RunContext& ctx, const OperatorBuffer& op, long double& target, bool& given) {
  const long double v = RealValue(ctx, GetParameterText(op));
  if (v > 0.0L) {
    target = v;
    given = true;
  } else {
    Fail(ctx, {"*** Error : " + op.name + " <= 0.0"});
  }
}

// One HEADER sub-operator without a sub-list; false for an unknown one.
bool SetHeaderValue(RunContext& ctx, OperatorResult r, OperatorBuffer& op) {
  RunSettings& s = ctx.model.settings;
  HeaderData& h = s.header.data;
  HeaderGiven& v = s.header.given;
  const std::string& n = op.name;
  if (n == "FONT") {
    SetHeaderFont(ctx, op);
  } else if (n == "FILE") {
    SetHeaderFile(ctx, op);
  } else if (n == "CHECKSUM") {
    h.checksum = static_cast<uint32_t>(IntegerValue(ctx, GetParameterText(op)));
    s.checksumGiven = true;
  } else if (n == "DESIGNSIZE") {
    SetDesignValue(ctx, op, h.designSize, v[kGivenDesignSize]);
  } else if (n == "DESIGNUNITS") {
    SetDesignValue(ctx, op, h.designUnits, v[kGivenDesignUnits]);
  } else if (n == "CODINGSCHEME") {
    h.codingScheme = Cut(TrimBlanks(ctx.reader.GetTextParameter(r, op)));
    v[kGivenCodingScheme] = true;
  } else if (n == "FAMILY") {
    h.family = Cut(TrimBlanks(ctx.reader.GetTextParameter(r, op)));
    v[kGivenFamily] = true;
  } else if (n == "FACE") {
    h.face = ByteValue(ctx, GetParameterText(op));
    v[kGivenFace] = true;
  } else if (n == "SEVENBITSAFEFLAG") {
    Warn(ctx, {"*** Warning : SEVENBITSAFEFLAG is ignored"});
  } else {
    return false;
  }
  return true;
}

}  // namespace

void ReadHeader(RunContext& ctx, OperatorResult r, OperatorBuffer& op) {
  RunSettings& s = ctx.model.settings;
  if (op.length > 0) Fail(ctx, {"*** Error : HEADER string parameter is ignored."});
  if (r == OperatorResult::OperatorClosed) {
    Warn(ctx, {"*** Warning : HEADER without list parameters is ignored"});
    return;
  }
  ForEachSubOperator(ctx, r, op, [&](OperatorResult sub, int& depth) {
    const std::string& n = op.name;
    if (sub == OperatorResult::OperatorOpen) {
      if (depth > 1) {
        ++depth;
        table_reading::NestedListError(ctx, "*** Error : HEADER cannot have list parameters", n);
      } else if (n == "FONTDIMEN") {
        ReadFontDimen(ctx, FontDimenMode::Store, s.header.fontDimen, s.header.given, sub, op);
        s.fontDimenGiven = true;
      } else {
        Fail(ctx, {"*** Error : HEADER cannot have list parameters with sub-lists",
                   "            except FONTDIMEN. Parameter " + n + " is ignored."});
        depth = 2;
      }
      return;
    }
    if (depth != 1) return;
    if (!SetHeaderValue(ctx, sub, op)) {
      Fail(ctx, {"*** Error : Unknown HEADER sub-operator is ignored :" + n});
      ctx.reader.SkipOperator(sub, op);
    }
  });
}

void ReadFontDimen(RunContext& ctx, FontDimenMode mode, FontDimenSet& fontDimen,
                   HeaderGiven& given, OperatorResult r, OperatorBuffer& op) {
  const HeaderGiven& tableGiven = ctx.model.settings.header.given;
  if (op.length > 0) Fail(ctx, {"*** Error : FONTDIMEN with string parameter"});
  if (r == OperatorResult::OperatorClosed) {
    Warn(ctx, {"*** Warning : FONTDIMEN without list parameters"});
    return;
  }
  ForEachSubOperator(ctx, r, op, [&](OperatorResult sub, int& depth) {
    const std::string& n = op.name;
    if (sub == OperatorResult::OperatorOpen) {
      ++depth;
      table_reading::NestedListError(ctx, "*** Error : FONTDIMEN cannot have list parameters", n);
      return;
    }
    if (depth != 1) return;
    if (n == "PARAMETER") {
      // PARAMETER n v, as tftopl writes the parameters it has no name for:
      // both values are taken, so a well-formed line gives no conversion
      // error, and the parameter itself is not kept.
      std::string text = GetParameterText(op);
      ConvertToInteger(ctx, text, false);
      ConvertToReal(ctx, text, true);
      Warn(ctx, {"*** Warning : FONTDIMEN/PARAMETER is ignored"});
      return;
    }
    const long double v = RealValue(ctx, GetParameterText(op));
    const int k = FontDimenIndex(n);
    if (k == 0) {
      Fail(ctx, {"*** Error : Unknown FONTDIMEN sub-operator is ignored :" + n});
      return;
    }
    if (mode == FontDimenMode::Store || !tableGiven[FontDimenGivenIndex(k)]) {
      fontDimen[k] = v;
      given[FontDimenGivenIndex(k)] = true;
    }
  });
}

}  // namespace glymix
