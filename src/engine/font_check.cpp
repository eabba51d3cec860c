#include "engine/font_check.h"

#include <cmath>
#include <string>

#include "driver/number_format.h"
#include "driver/run_context.h"
#include "engine/lig_program.h"

namespace glymix {

namespace {

constexpr long double kLimit = 2048.0L;  // points, in the fixed-point range of the output

// FONTDIMEN parameters 1..22 by index; index 0 unused.
const char* const kFontDimenNames[23] = {
    "",       "SLANT",  "SPACE",  "STRETCH", "SHRINK",  "XHEIGHT", "QUAD",   "EXTRASPACE",
    "NUM1",   "NUM2",   "NUM3",   "DENOM1",  "DENOM2",  "SUP1",    "SUP2",   "SUP3",
    "SUB1",   "SUB2",   "SUPDROP", "SUBDROP", "DELIM1", "DELIM2",  "AXISHEIGHT"};

const std::string k12 = "            ";
const std::string k15 = "               ";

void ClearMarks(CharTable& chars) {
  for (CharRecord& r : chars) r.mark = false;
}

// Reports a reference of character c (as `field`) to a code that the font
// does not define; `attribute` names what is dropped.
void ReportMissing(RunContext& ctx, uint8_t c, const char* field, uint8_t code,
                   const std::string& attribute) {
  ctx.Log("*** Error : In character " + ctx.CharCode(c) + " the referenced [" + field + "]");
  ctx.Log(k15 + "character " + ctx.CharCode(code) + " is not defined.");
  ctx.Log(k12 + attribute);
}

// Follows the NEXTLARGER chain from c and cuts it at the first repeated or
// missing character.
void CheckNextLargerChain(RunContext& ctx, CharTable& chars, uint8_t c) {
  ClearMarks(chars);
  uint8_t cur = c;
  for (;;) {
    CharRecord& r = chars[cur];
    if (r.mark) {
      ctx.Log("*** Error : Cycle NEXTLARGER is infinite :");
      ctx.Log(k15 + "start character " + ctx.CharCode(c) + " , cycle character " +
              ctx.CharCode(cur) + " .");
      ctx.Log(k12 + "Attribute NEXTLARGER for character " + ctx.CharCode(cur) + " is ignored.");
      r.largerKind = LargerKind::None;
    }
    r.mark = true;
    if (r.largerKind != LargerKind::NextLarger) break;
    const uint8_t n = r.nextLarger;
    if (!chars[n].present) {
      ReportMissing(ctx, cur, "NEXTLARGER", n, "Attribute NEXTLARGER is ignored.");
      r.largerKind = LargerKind::None;
      break;
    }
    cur = n;
  }
  ClearMarks(chars);
}

void CheckVarChar(RunContext& ctx, CharTable& chars, uint8_t c) {
  CharRecord& r = chars[c];
  const struct { const char* field; uint8_t code; } parts[] = {
      {"TOP", r.varTop}, {"MID", r.varMid}, {"BOT", r.varBot}};
  for (const auto& p : parts) {
    if (p.code != 0 && !chars[p.code].present) {
      ReportMissing(ctx, c, p.field, p.code, "Attribute VARCHAR is ignored.");
      r.largerKind = LargerKind::None;
    }
  }
  if (r.largerKind == LargerKind::VarCharRep && !chars[r.varRep].present) {
    ReportMissing(ctx, c, "REP", r.varRep, "Attribute VARCHAR is ignored.");
    r.largerKind = LargerKind::None;
  }
}

}  // namespace

void FontCheck(RunContext& ctx, HeaderData& header, FontDimenSet& fontDimen, CharTable& chars,
               LigList& ligList) {
  if (!(header.designSize > 0.0L)) {
    ctx.LogError("*** Error : FONTDESIGNSIZE < 0 : " + FormatRealSci(header.designSize));
    ctx.Log(k12 + "FONTDESIGNSIZE is set to 10.0");
    header.designSize = 10.0L;
  }
  if (!(header.designUnits > 0.0L)) {
    ctx.LogError("*** Error : FONTDESIGNUNIT < 0 : " + FormatRealSci(header.designUnits));
    ctx.Log(k12 + "FONTDESIGNUNITS is set to 1.0");
    header.designUnits = 1.0L;
  }
  const long double ratio = header.designUnits / header.designSize;
  auto tooBig = [&](long double v) { return std::fabs(v) / ratio > kLimit; };

  for (int k = 2; k <= kFontDimenCount; ++k)
    if (tooBig(fontDimen[k]))
      ctx.Log(std::string("*** Error : Normalized ") + kFontDimenNames[k] +
              " size in FONTDIMEN is greater than 2048.0");

  CheckFontLigtable(ctx, header, chars, ligList);

  for (int code = 0; code < 256; ++code) {
    const uint8_t c = static_cast<uint8_t>(code);
    CharRecord& r = chars[c];
    if (!r.present) continue;
    const struct { const char* name; long double value; } dims[] = {
        {"CHARWD", r.charWd}, {"CHARHT", r.charHt}, {"CHARDP", r.charDp}, {"CHARIC", r.charIc}};
    for (const auto& d : dims)
      if (tooBig(d.value))
        ctx.Log(std::string("*** Error : Normalized ") + d.name + " size (character " +
                ctx.CharCode(c) + ") is greater than 2048.0");
    if (r.largerKind == LargerKind::NextLarger) CheckNextLargerChain(ctx, chars, c);
    if (r.largerKind == LargerKind::VarChar || r.largerKind == LargerKind::VarCharRep)
      CheckVarChar(ctx, chars, c);
  }
}

void HeaderMerge(RunContext& ctx, HeaderTriple& source, long double at, bool atGiven) {
  HeaderData& s = source.data;
  if (!(s.designSize > 0.0L)) {
    ctx.LogError("*** Error : New DESIGNSIZE < 0 : " + FormatRealSci(s.designSize));
    ctx.Log(k12 + "DESIGNSIZE is set to 10.0");
    s.designSize = 10.0L;
  }
  if (!(s.designUnits > 0.0L)) {
    ctx.LogError("*** Error : New DESIGNUNITS < 0 : " + FormatRealSci(s.designUnits));
    ctx.Log(k12 + "DESIGNUNITS is set to 1.0");
    s.designUnits = 1.0L;
  }

  RunSettings& settings = ctx.model.settings;
  HeaderTriple& v = settings.header;
  const HeaderGiven& sg = source.given;
  const HeaderGiven& vg = v.given;
  auto take = [&](int index) { return sg[index] && !vg[index]; };
  if (take(kGivenChecksum)) v.data.checksum = s.checksum;
  if (take(kGivenFamily)) v.data.family = s.family;
  if (take(kGivenFace)) v.data.face = s.face;
  if (take(kGivenCodingScheme)) v.data.codingScheme = s.codingScheme;
  if (take(kGivenBoundaryChar)) {
    v.data.boundaryChar = s.boundaryChar;
    v.data.boundaryCharGiven = s.boundaryCharGiven;
  }
  if (take(kGivenDesignUnits)) v.data.designUnits = s.designUnits;
  if (take(kGivenDesignSize)) v.data.designSize = s.designSize;

  // From the source's units (DESIGNUNITS per DESIGNSIZE, or per FONTAT)
  // into the MAP TABLE's.
  long double g = (s.designSize * settings.tbfUnits) / (s.designUnits * settings.tbfSize);
  // A FONTAT at or below 0 is replaced by 1.0 when the font itself is
  // processed; the header values follow the same size rather than being
  // zeroed or turned negative.
  if (atGiven) g = g * (at > 0.0L ? at : 1.0L) / s.designSize;
  for (int k = 2; k <= kFontDimenCount; ++k) source.fontDimen[k] *= g;
  for (int k = 1; k <= kFontDimenCount; ++k)
    if (take(FontDimenGivenIndex(k))) v.fontDimen[k] = source.fontDimen[k];
}

}  // namespace glymix
