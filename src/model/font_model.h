#pragma once
// The font model of one run: slots, the virtual font's characters, the
// run settings, the work font and the engine's joined lists.

#include <array>

#include "model/char_record.h"
#include "model/font_slot.h"
#include "model/lig_list.h"
#include "model/run_settings.h"
#include "model/work_font.h"

namespace glymix {

struct FontModel {
  FontSlotTable slots;
  CharTable chars;  // the virtual font's 256 codes
  RunSettings settings;
  WorkFont work;
  LigPool ligPool;
  LigList joinedLigList;       // joined main LIGTABLE
  LigList joinedBoundaryList;  // joined BOUNDARYCHAR program
  std::array<LigRecord*, 257> charIndex{};  // into tableLigTable

  // Every record at its start value, every list empty.
  void Reset();
};

// Reset of the work font before a header source or a component font.
void ResetWorkFont(WorkFont& work);

}  // namespace glymix
