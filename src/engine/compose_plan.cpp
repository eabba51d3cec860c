/*
 * Builds a list of composites from the model without changing it. PlanComposites walks the 256
 * codes in ascending order, drops those already filled, decomposes the remaining glyph names and
 * tries the fonts from 0 up. FilledByName makes the early rejection; Base picks the letter's code
 * and name in one font. Without output names the plan is empty.
 */
#include "engine/compose_plan.h"

#include <optional>

#include "encoding/unicode_decomposition.h"

namespace glymix {
namespace {

// A BYNAME font has the glyph by name: that font fills the code.
bool FilledByName(const FontModel& model, const std::string& name) {
  for (int f = 0; f <= kMaxFont; ++f) {
    const FontSlot& slot = model.slots[static_cast<std::size_t>(f)];
    const std::optional<GlyphNames>& names = slot.glyphNames;
    if (slot.defined && slot.autoMap == AutoMapMode::ByName && names && names->Code(name))
      return true;
  }
  return false;
}

// The letter in font `names`: an i or j under accents that are all above
// it is its dotless form, where the font has one.
std::optional<std::pair<uint8_t, std::string>> Base(const GlyphNames& names,
                                                    const GlyphDecomposition& d) {
  bool allAbove = true;
  for (const AccentGlyph& a : d.accents) allAbove = allAbove && !a.below;
  // One accent below is enough to keep the dotted letter. With only accents above, "i" is looked
  // up as "dotlessi" first, and as plain "i" if the font lacks that.
  if (allAbove && (d.base == "i" || d.base == "j")) {
    const std::string dotless = "dotless" + d.base;
    if (const std::optional<uint8_t> c = names.Code(dotless)) return std::make_pair(*c, dotless);
  }
  if (const std::optional<uint8_t> c = names.Code(d.base)) return std::make_pair(*c, d.base);
  return std::nullopt;
}

}  // namespace

std::vector<PlannedComposite> PlanComposites(const FontModel& model, const GlyphList& list) {
  std::vector<PlannedComposite> plan;
  if (!model.settings.outputNames) return plan;
  const GlyphNames& wanted = *model.settings.outputNames;
  for (int c = 0; c < 256; ++c) {
    const uint8_t code = static_cast<uint8_t>(c);
    if (!wanted.Has(code) || model.chars[code].glyph != GlyphSource::Unknown) continue;
    const std::string& name = wanted.names[code];
    if (FilledByName(model, name)) continue;
    const std::optional<GlyphDecomposition> d = DecomposeGlyph(name, list);
    if (!d) continue;
    for (int f = 0; f <= kMaxFont; ++f) {
      const FontSlot& slot = model.slots[static_cast<std::size_t>(f)];
      const std::optional<GlyphNames>& names = slot.glyphNames;
      // Unlike FilledByName, this takes a defined font with names whatever its autoMap mode.
      if (!slot.defined || !names) continue;
      const auto base = Base(*names, *d);
      if (!base) continue;
      PlannedComposite p{code, name, static_cast<uint8_t>(f), base->first, base->second, {}};
      for (const AccentGlyph& a : d->accents) {
        const std::optional<uint8_t> accent = names->Code(a.glyph);
        // A missing accent leaves p.accents shorter than d->accents; the size check below then
        // rejects this font, so no partial composite is planned.
        if (!accent) break;
        p.accents.push_back({*accent, a.below, a.glyph});
      }
      if (p.accents.size() != d->accents.size()) continue;
      plan.push_back(std::move(p));
      // Stopping here keeps the plan to one entry per code.
      break;
    }
  }
  return plan;
}

}  // namespace glymix
