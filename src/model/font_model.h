#pragma once
// The font model of one run: slots, the virtual font's characters, the
// run settings, the work font and the engine's joined lists.

#include <array>
#include <optional>
#include <string>

#include "model/font_slot.h"
#include "model/glyph_names.h"
#include "model/lig_list.h"
#include "model/run_settings.h"
#include "model/virtual_char.h"
#include "model/work_font.h"

namespace glymix {

struct FontModel {
  FontSlotTable slots;
  VirtualCharTable chars;  // the virtual font's 256 codes
  RunSettings settings;
  WorkFont work;
  LigPool ligPool;
  LigList joinedLigList;       // joined main LIGTABLE
  LigList joinedBoundaryList;  // joined BOUNDARYCHAR program
  std::array<LigRecord*, 257> charIndex{};  // into ownLigTable
  // The names the MAP TABLE gave for the SETCHAR and TFMCHAR of each code.
  std::array<GlyphNameUse, 256> mapCharNames;
  std::array<GlyphNameUse, 256> tfmCharNames;

  // Every record at its start value, every list empty.
  void Reset();
};

// The FONTAT of a MAPFONT in the virtual font's design units: the slot's
// FONTAT (given in points), or, without one, the font's own design size
// where it differs from the virtual one (its metrics were scaled so);
// none when the font is used at the virtual design size.
std::optional<long double> MapFontAt(const FontSlot& slot, const HeaderData& header);

// A component font as messages name it: "font D 1 (cmmi10)", or
// "font D 1" while it has no name.
std::string ComponentFontText(const FontSlot& slot, uint8_t f);

// Reset of the work font before a header source or a component font.
void ResetWorkFont(WorkFont& work);

}  // namespace glymix
