/*
 * Goes through the 256 codes and gives those in the virtual font without TFM data a TFM font and
 * character by rule. The rule of the mapped font's slot is applied first and the global one after
 * it, so the global one overwrites it.
 */
#include "engine/auto_tfm.h"

#include "base/limits.h"

namespace glymix {
namespace {

void AssignAutoTfm(VirtualChar& e, uint8_t code, AutoTfmMode mode, uint8_t font, bool width) {
  // With code 200 mapped to character 65, AutoTfmMapChar gives 65 and another mode gives 200.
  e.tfm.character = mode == AutoTfmMode::AutoTfmMapChar ? e.map.character : code;
  if (!e.given.autoTfmWidth) e.autoTfmWidth = width;
  e.tfm.font = font;
  e.tfm.data = true;
  e.tfm.given = true;
}

}  // namespace

void ApplyAutoTfm(const OptionSet& global, const FontSlotTable& slots, VirtualCharTable& chars,
                  std::bitset<256>* mapped) {
  for (int c = 0; c < 256; ++c) {
    VirtualChar& e = chars[static_cast<std::size_t>(c)];
    // AssignAutoTfm sets `given`, so a second run leaves these codes alone.
    if (!InVirtualFont(e) || e.tfm.given) continue;
    const uint8_t code = static_cast<uint8_t>(c);
    if (e.map.font <= kMaxFont) {
      const FontSlot& slot = slots[e.map.font];
      if (slot.defined && slot.autoTfmMode != AutoTfmMode::None)
        AssignAutoTfm(e, code, slot.autoTfmMode, slot.autoTfmFont, slot.autoTfmWidth);
    }
    if (global.autoTfmMode != AutoTfmMode::None)
      AssignAutoTfm(e, code, global.autoTfmMode, global.autoTfmFont, global.autoTfmWidth);
    // Picks the rule in the same precedence as the assignments above, global before slot.
    if (mapped && e.tfm.given) {
      const AutoTfmMode mode =
          global.autoTfmMode != AutoTfmMode::None ? global.autoTfmMode
          : e.map.font <= kMaxFont && slots[e.map.font].defined ? slots[e.map.font].autoTfmMode
                                                                 : AutoTfmMode::None;
      (*mapped)[code] = mode == AutoTfmMode::AutoTfmMapChar;
    }
  }
}

}  // namespace glymix
