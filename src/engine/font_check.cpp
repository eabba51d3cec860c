/*
 * Repairs and checks a font's header, dimensions and character references, and fills gaps in the
 * virtual header from another source. Design sizes and units that are not positive are replaced
 * first, because the ratio and scale factors computed next divide by them. Oversized dimensions
 * are only reported and keep their value. A NEXTLARGER or VARCHAR that leads to a missing
 * character, or a NEXTLARGER that runs in a circle, is switched off in the caller's own character
 * shapes, which the helpers reach through the table of pointers.
 */
#include "engine/font_check.h"

#include <array>
#include <cmath>
#include <string>

#include "base/limits.h"
#include "base/number_format.h"
#include "vplcompiler/vpl_real.h"
#include "model/vocabulary.h"
#include "engine/dimension_bound.h"
#include "engine/lig_program.h"

namespace glymix {

namespace {

// Reports a reference of character c (as `field`) to a code that the font
// does not define; `attribute` names what is dropped.
void ReportMissing(Reporter& report, const RunSettings& settings, uint8_t c, const char* field,
                   uint8_t code, const std::string& attribute) {
  report.Report(Message::Error("In character " + settings.CharCode(c) + " the referenced [" +
                                     field + "]")
                    .Then(15, "character " + settings.CharCode(code) + " is not defined.")
                    .Then(attribute));
}

// Follows the NEXTLARGER chain from c and cuts it at the first repeated or
// missing character.
void CheckNextLargerChain(Reporter& report, const RunSettings& settings,
                          const CharShapeRefs& chars, uint8_t c) {
  // The marks belong to this one walk. If character 1 points to 2 and 2 back to 1, the walk from 1
  // meets 1 again and cuts its link; the later walk from 2 then ends at 1, so the cycle is
  // reported once.
  std::array<bool, 256> seen{};
  uint8_t cur = c;
  for (;;) {
    CharShape& r = *chars[cur];
    if (seen[cur]) {
      report.Report(Message::Error("Cycle NEXTLARGER is infinite :")
                        .Then(15, "start character " + settings.CharCode(c) +
                                      " , cycle character " + settings.CharCode(cur) + " .")
                        .Then("Attribute NEXTLARGER for character " + settings.CharCode(cur) +
                              " is ignored."));
      // The kind is now None, so the NextLarger test below leaves the loop.
      r.largerKind = LargerKind::None;
    }
    seen[cur] = true;
    if (r.largerKind != LargerKind::NextLarger) break;
    const uint8_t n = r.nextLarger;
    if (!chars[n]) {
      ReportMissing(report, settings, cur, "NEXTLARGER", n, "Attribute NEXTLARGER is ignored.");
      // The last character that exists loses its link, not the one the walk started from, so the
      // earlier links of the chain stay usable.
      r.largerKind = LargerKind::None;
      break;
    }
    cur = n;
  }
}

void CheckVarChar(Reporter& report, const RunSettings& settings, const CharShapeRefs& chars,
                  uint8_t c) {
  CharShape& r = *chars[c];
  const struct { const char* field; uint8_t code; } parts[] = {
      {"TOP", r.varTop}, {"MID", r.varMid}, {"BOT", r.varBot}};
  // Code 0 counts as a piece that was not given and is not looked up. The loop goes on after a
  // fault, so each missing piece gets its own message.
  for (const auto& p : parts) {
    if (p.code != 0 && !chars[p.code]) {
      ReportMissing(report, settings, c, p.field, p.code, "Attribute VARCHAR is ignored.");
      r.largerKind = LargerKind::None;
    }
  }
  // REP is recognised by the kind, not by a nonzero code, so character 0 can be the repeated
  // piece. If a piece above was missing, the kind is already None and this test is passed over.
  if (r.largerKind == LargerKind::VarCharRep && !chars[r.varRep]) {
    ReportMissing(report, settings, c, "REP", r.varRep, "Attribute VARCHAR is ignored.");
    r.largerKind = LargerKind::None;
  }
}

}  // namespace

void FontCheck(Reporter& report, const RunSettings& settings, HeaderData& header,
               FontDimenSet& fontDimen, std::optional<uint8_t> boundaryChar,
               const CharShapeRefs& chars, LigList& ligList, const VirtualCharTable* codes,
               bool programsChecked) {
  // The negated comparison also catches a NaN, which a test for <= 0 would let through.
  if (!(header.designSize > 0.0L)) {
    report.Report(Message::Error("FONTDESIGNSIZE < 0 : " + FormatRealSci(header.designSize))
                      .Then("FONTDESIGNSIZE is set to 10.0"));
    header.designSize = 10.0L;
  }
  if (!(header.designUnits > 0.0L)) {
    report.Report(Message::Error("FONTDESIGNUNIT < 0 : " + FormatRealSci(header.designUnits))
                      .Then("FONTDESIGNUNITS is set to 1.0"));
    header.designUnits = 1.0L;
  }
  // With 1000 units and a size of 10 the ratio is 100, so a width of 250000 normalizes to 2500 and
  // is reported.
  const long double ratio = header.designUnits / header.designSize;
  const DimensionBound bound(ratio);
  auto tooBig = [&](long double v) { return bound.Exceeded(v); };

  // Parameter 1, the slant, is a pure number and not a length, so the bound does not apply to it.
  for (int k = 2; k <= kFontDimenCount; ++k)
    if (tooBig(fontDimen[k]))
      report.Report(Message::Error(std::string("Normalized ") + FontDimenName(k) +
                                         " size in FONTDIMEN is greater than 2048.0"));

  CheckFontLigtable(report, settings, header, boundaryChar, chars, ligList, programsChecked);

  for (int code = 0; code < 256; ++code) {
    const uint8_t c = static_cast<uint8_t>(code);
    if (!chars[c]) continue;
    // Messages made in this round, those of the two helpers included, carry the position of the
    // code's operator when a code table is given.
    PositionScope atCode(report, codes != nullptr ? (*codes)[c].at : SourcePosition{});
    const CharShape& r = *chars[c];
    // Nearly every character is within bounds: the four are tested before
    // the table of names is made for the messages.
    if (tooBig(r.charWd) || tooBig(r.charHt) || tooBig(r.charDp) || tooBig(r.charIc)) {
      const struct { const char* name; long double value; } dims[] = {
          {"CHARWD", r.charWd}, {"CHARHT", r.charHt}, {"CHARDP", r.charDp}, {"CHARIC", r.charIc}};
      for (const auto& d : dims)
        if (tooBig(d.value))
          report.Report(Message::Error(std::string("Normalized ") + d.name +
                                       " size (character " + settings.CharCode(c) +
                                       ") is greater than 2048.0"));
    }
    if (r.largerKind == LargerKind::NextLarger) CheckNextLargerChain(report, settings, chars, c);
    if (r.largerKind == LargerKind::VarChar || r.largerKind == LargerKind::VarCharRep)
      CheckVarChar(report, settings, chars, c);
  }
}

// Values the virtual header was given itself win over the source's. The given flags are only read
// here, so filling a value does not mark it as given.
void HeaderMerge(Reporter& report, RunSettings& settings, HeaderTriple& source, long double at,
                 bool atGiven) {
  HeaderData& s = source.data;
  if (!(s.designSize > 0.0L)) {
    report.Report(Message::Error("New DESIGNSIZE < 0 : " + FormatRealSci(s.designSize))
                      .Then("DESIGNSIZE is set to 10.0"));
    s.designSize = 10.0L;
  }
  if (!(s.designUnits > 0.0L)) {
    report.Report(Message::Error("New DESIGNUNITS < 0 : " + FormatRealSci(s.designUnits))
                      .Then("DESIGNUNITS is set to 1.0"));
    s.designUnits = 1.0L;
  }

  // The source's repaired size and units are used from here on, both for the copies and as
  // divisors.
  HeaderTriple& v = settings.header;
  const HeaderGiven& sg = source.given;
  const HeaderGiven& vg = v.given;
  auto take = [](bool source, bool virtualHeader) { return source && !virtualHeader; };
  if (take(sg.family, vg.family)) v.data.family = s.family;
  if (take(sg.face, vg.face)) v.data.face = s.face;
  if (take(sg.codingScheme, vg.codingScheme)) v.data.codingScheme = s.codingScheme;
  if (take(sg.designUnits, vg.designUnits)) v.data.designUnits = s.designUnits;
  if (take(sg.designSize, vg.designSize)) v.data.designSize = s.designSize;

  // From the source's units (DESIGNUNITS per DESIGNSIZE, or per FONTAT)
  // into the MAP TABLE's.
  long double g = (s.designSize * settings.tbfUnits) / (s.designUnits * settings.tbfSize);
  // A FONTAT at or below 0 is replaced by 1.0 when the font itself is
  // processed; the header values follow the same size rather than being
  // zeroed or turned negative.
  if (atGiven) g = g * (at > 0.0L ? at : 1.0L) / s.designSize;
  // The source is scaled in place, so merging the same source twice would scale it twice. The
  // slant is left alone here but still copied below.
  for (int k = 2; k <= kFontDimenCount; ++k) source.fontDimen[k] *= g;
  for (int k = 1; k <= kFontDimenCount; ++k)
    if (take(sg.fontDimen[k], vg.fontDimen[k])) v.fontDimen[k] = source.fontDimen[k];
}

void CorrectDesignValues(Reporter& report, HeaderData& header) {
  if (header.designSize < 1.0L) {
    report.Report(Message::Warning("DESIGNSIZE < 1.0 : " + FormatRealSci(header.designSize))
                      .Then("DESIGNSIZE is set to 1.0"));
    header.designSize = 1.0L;
  }
  // 2048 or more as written: a value just below 2048 may be written so.
  if (vpl::CheckReal(header.designSize) != vpl::RangeFault::None) {
    report.Report(Message::Warning("DESIGNSIZE >= 2048.0 : " + FormatRealSci(header.designSize))
                      .Then("DESIGNSIZE is set to 2047.99"));
    header.designSize = kLargestDesignSize;
  }
  // Both faults share the assignment after the switch; only a value without a fault returns early
  // and keeps its units.
  switch (vpl::CheckDesignUnits(header.designUnits)) {
    case vpl::RangeFault::None:
      return;
    case vpl::RangeFault::NotPositive:
      report.Report(Message::Error("DESIGNUNITS is not above 0 as vptovf reads it : " +
                                   FormatRealSci(header.designUnits))
                        .Then("DESIGNUNITS is set to 1.0"));
      break;
    default:
      report.Report(Message::Error("DESIGNUNITS >= 2048.0 : " + FormatRealSci(header.designUnits))
                        .Then("DESIGNUNITS is set to 1.0"));
      break;
  }
  header.designUnits = 1.0L;
}

}  // namespace glymix
