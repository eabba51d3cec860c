#pragma once
// The data of the one component font (or header source) being processed.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/font_char.h"
#include "model/font_slot.h"
#include "model/header_data.h"
#include "model/lig_list.h"

namespace glymix {

// Per component character, the output codes that take it as prototype,
// in ascending order.
using PrototypeTable = std::array<std::vector<uint8_t>, 256>;

struct WorkFont {
  HeaderTriple header;
  // The font's own BOUNDARYCHAR; the virtual font's is RunSettings'.
  std::optional<uint8_t> boundaryChar;
  FontCharTable chars;
  FontOptions options;   // the options in effect for the font (its own, else the global ones)
  LigList ligList;       // main LIGTABLE
  LigList boundaryList;  // BOUNDARYCHAR program, built by the cleaning pass
  std::array<bool, 257> labels{};  // label set of the file being read
  // The main LIGTABLE was read whole from one file and has had the reading
  // checks of its programs since (CheckLigPrograms, from no labels): the
  // font check need not walk its programs again, it would find nothing.
  bool ligProgramsChecked = false;
  // The cleaning pass left every record of the main LIGTABLE Idle or
  // Deleted (no program of it was taken into the virtual font): the
  // conversion pass, which retargets active records only, need not walk
  // it (ConversionPass clears it).
  bool ligListIdle = false;
  PrototypeTable prototypes;
  // No data file was found: what the font lacks is not reported once more
  // for every character that asks for it.
  bool missing = false;
};

}  // namespace glymix
