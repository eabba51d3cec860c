/*
 * Hands the result of one component font over to the virtual font and leaves the work font's lists
 * empty. The ligature programs are purged and appended to the joined lists first; then the metrics
 * go to the SETCHAR commands of DVI lists, to the codes that take their size from this font, and
 * to the PK widths. The metric steps read the work font's character table, and the prototype lists
 * are cleared only after they have been used.
 */
#include "engine/joining_pass.h"

#include "base/number_format.h"
#include "engine/lig_program.h"
#include "model/dvi_walk.h"

namespace glymix {
namespace {

// The SETCHAR commands that set characters of the font get their metrics.
void FillDviMetrics(const FontPass& pass) {
  const uint8_t f = pass.font;
  for (VirtualChar& e : pass.chars) {
    if (e.glyph != GlyphSource::DviProgram) continue;
    ForEachDviCommand(e.dviList, [&](DviNode& n, const DviFont& font) {
      // The walk supplies the font selected at this point of the list, so one list can mix fonts
      // and each pass fills only its own font's commands.
      if (n.kind != DviKind::SetChar || font.number != f) return;
      const FontChar& s = pass.work.chars[n.character];
      if (s.present) {
        n.width = s.charWd;
        n.height = s.charHt;
        n.depth = s.charDp;
      } else {
        pass.report.Report(Message::Info("Character " + pass.Code(n.character) +
                                         " from the font D " + FormatByte(f) +
                                         " is not defined."));
        // Zeros are stored so that the command does not keep earlier metrics; this is only an Info
        // message, while a missing PKWIDTH source is an Error.
        n.width = n.height = n.depth = 0.0L;
      }
    });
  }
}

// Copies the metrics of each included character to the virtual codes listed as its prototypes. If
// p[65] holds 65 and 193, both codes get the metrics of character 65, except for values they gave
// themselves.
void TransferMetrics(const FontPass& pass) {
  FontCharTable& chars = pass.work.chars;
  const PrototypeTable& p = pass.work.prototypes;
  for (int i = 0; i < 256; ++i) {
    FontChar& c = chars[i];
    if (!c.included) continue;
    if (p[i].empty()) {
      pass.report.Report(Message::Error("Character " + pass.Code(static_cast<uint8_t>(i)) +
                                        " in " + ComponentFontText(pass.slot, pass.font) + " has")
                             .Then(15, "no reference for ptototype."));
      // With no code to receive its metrics, the character is taken out of the included set.
      c.included = false;
      continue;
    }
    for (uint8_t v : p[i]) {
      VirtualChar& e = pass.chars[v];
      if (!e.given.charWd) e.charWd = c.charWd;
      if (!e.given.charHt) e.charHt = c.charHt;
      if (!e.given.charDp) e.charDp = c.charDp;
      if (!e.given.charIc) e.charIc = c.charIc;
    }
  }
}

void FillPkWidths(const FontPass& pass) {
  const FontCharTable& chars = pass.work.chars;
  for (int i = 0; i < 256; ++i) {
    VirtualChar& e = pass.chars[i];
    // A PKWIDTH that was given stays, and codes mapped to another font are left for that font's
    // own pass.
    if (e.map.font != pass.font || e.given.pkWidth || !SetsMappedGlyph(e)) continue;
    const uint8_t s = e.map.character;
    if (chars[s].present) {
      e.pkWidth = chars[s].charWd;
      continue;
    }
    pass.report.Report(Message::Error("Character " + pass.Code(s) + " in " +
                                      ComponentFontText(pass.slot, pass.font) + " is not defined.")
                           .Then(6, "PKWIDTH value for the character " +
                                        pass.Code(static_cast<uint8_t>(i)) + " is set to 0.0")
                           .At(e.at));
    e.pkWidth = 0.0L;
  }
}

}  // namespace

void JoiningPass(const FontPass& pass, LigList& joinedLigList, LigList& joinedBoundaryList) {
  WorkFont& font = pass.work;
  // The purge has to precede Append: it releases the inactive records to the pool and sets the
  // list's tail again, so only live records are joined.
  PurgeLigList(pass.settings, pass.ligPool, font.ligList, false);
  PurgeLigList(pass.settings, pass.ligPool, font.boundaryList, false);
  // The font's records now belong to the joined lists; Append empties the
  // font's lists.
  joinedLigList.Append(font.ligList);
  joinedBoundaryList.Append(font.boundaryList);
  FillDviMetrics(pass);
  TransferMetrics(pass);
  FillPkWidths(pass);
  for (auto& codes : font.prototypes) codes.clear();
  font.ligList.clear();
  font.boundaryList.clear();
}

}  // namespace glymix
