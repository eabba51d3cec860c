/*
 * Returns the run's model to its start values, the work font by a reset that also serves alone
 * between fonts, and derives a font's scale and its name in messages.
 */
#include "model/font_model.h"

namespace glymix {

void FontModel::Reset() {
  for (FontSlot& s : slots) s = FontSlot{};
  ResetCharTable(chars);
  // Value-initialised with (), not {}: the aggregate form makes GCC 12 at -O3
  // warn falsely that the temporary's strings may be used uninitialised.
  settings = RunSettings();
  ResetWorkFont(work);
  joinedLigList.clear();
  joinedBoundaryList.clear();
  charIndex.fill(nullptr);
  mapCharNames.fill(GlyphNameUse{});
  tfmCharNames.fill(GlyphNameUse{});
}

std::optional<long double> MapFontAt(const FontSlot& slot, const HeaderData& header) {
  // Points become design units: FONTAT 12 under a 10 point header with 1 unit gives 12 * 1 / 10 =
  // 1.2. The header's design size must not be zero.
  if (slot.fontAtGiven) return slot.fontAt * header.designUnits / header.designSize;
  // The comparison is exact, so equal sizes give none, not a value of one design size.
  if (slot.designSize != header.designSize)
    return slot.designSize * header.designUnits / header.designSize;
  return std::nullopt;
}

void ResetWorkFont(WorkFont& work) {
  work.header.Reset();
  work.boundaryChar.reset();
  ResetCharTable(work.chars);
  work.options = FontOptions{};
  work.ligList.clear();
  work.boundaryList.clear();
  work.labels.fill(false);
  work.missing = false;
  work.ligProgramsChecked = false;
  work.ligListIdle = false;
  for (auto& p : work.prototypes) p.clear();
}

std::string ComponentFontText(const FontSlot& slot, uint8_t f) {
  std::string text = "font D " + std::to_string(f);
  if (!slot.fontName.empty()) text += " (" + slot.fontName + ")";
  return text;
}

}  // namespace glymix
