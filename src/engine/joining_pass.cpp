#include "engine/joining_pass.h"

#include "base/number_format.h"
#include "engine/lig_program.h"
#include "model/dvi_walk.h"

namespace glymix {
namespace {

// The SETCHAR commands that set characters of font f get their metrics.
void FillDviMetrics(Reporter& report, FontModel& model, uint8_t f, const FontCharTable& chars) {
  for (VirtualChar& e : model.chars) {
    if (e.glyph != GlyphSource::DviProgram) continue;
    ForEachDviCommand(e.dviList, [&](DviNode& n, const DviFont& font) {
      if (n.kind != DviKind::SetChar || font.number != f) return;
      const FontChar& s = chars[n.character];
      if (s.present) {
        n.width = s.charWd;
        n.height = s.charHt;
        n.depth = s.charDp;
      } else {
        report.Report(Message::Info("Character " + model.settings.CharCode(n.character) +
                                    " from the font D " + FormatByte(f) + " is not defined."));
        n.width = n.height = n.depth = 0.0L;
      }
    });
  }
}

void TransferMetrics(Reporter& report, FontModel& model, uint8_t f, PrototypeTable& p,
                     FontCharTable& chars) {
  for (int i = 0; i < 256; ++i) {
    FontChar& c = chars[i];
    if (!c.included || !p[i].empty()) continue;
    report.Report(Message::Error("Character " + model.settings.CharCode(static_cast<uint8_t>(i)) +
                                 " in font D " + FormatInt(f) + " has")
                      .Then(15, "no reference for ptototype."));
    c.included = false;
  }
  for (int i = 0; i < 256; ++i) {
    const FontChar& c = chars[i];
    if (!c.included) continue;
    for (uint8_t v : p[i]) {
      VirtualChar& e = model.chars[v];
      if (!e.given.charWd) e.charWd = c.charWd;
      if (!e.given.charHt) e.charHt = c.charHt;
      if (!e.given.charDp) e.charDp = c.charDp;
      if (!e.given.charIc) e.charIc = c.charIc;
    }
  }
}

void FillPkWidths(Reporter& report, FontModel& model, uint8_t f, const FontCharTable& chars) {
  for (int i = 0; i < 256; ++i) {
    VirtualChar& e = model.chars[i];
    if (e.given.pkWidth || e.glyph != GlyphSource::Mapped || e.map.font != f) continue;
    const uint8_t s = e.map.character;
    if (chars[s].present) {
      e.pkWidth = chars[s].charWd;
      continue;
    }
    report.Report(Message::Error("Character " + model.settings.CharCode(s) + " in font D " +
                                 FormatInt(f) + " is not defined.")
                      .Then(6, "PKWIDTH value for the character " +
                                   model.settings.CharCode(static_cast<uint8_t>(i)) +
                                   " is set to 0.0"));
    e.pkWidth = 0.0L;
  }
}

}  // namespace

void JoiningPass(Reporter& report, FontModel& model, uint8_t f, PrototypeTable& prototypes,
                 WorkFont& font) {
  PurgeLigList(model, font.ligList, false);
  PurgeLigList(model, font.boundaryList, false);
  // The font's records now belong to the joined lists; Append empties the
  // font's lists.
  model.joinedLigList.Append(font.ligList);
  model.joinedBoundaryList.Append(font.boundaryList);
  FillDviMetrics(report, model, f, font.chars);
  TransferMetrics(report, model, f, prototypes, font.chars);
  FillPkWidths(report, model, f, font.chars);
  for (auto& codes : prototypes) codes.clear();
  font.ligList.clear();
  font.boundaryList.clear();
}

}  // namespace glymix
