#pragma once
// The MAP TABLE's own LIGTABLE: checked against the codes of the virtual
// font and merged into the joined LIGTABLE.

#include "base/reporter.h"
#include "model/font_model.h"
#include "model/lig_list.h"

namespace glymix {

// Reports and deletes the records that name a code not in the virtual
// font. With `activate` every record left becomes Active first; without
// it the labels are indexed (FontModel::charIndex) and the BOUNDARYCHAR
// records marked.
void CheckOwnLigtable(Reporter& report, FontModel& model, bool activate);
// Copies of the own LIGTABLE's program of code 0..256 (256: the boundary).
LigList ExtractOwnProgram(Reporter& report, FontModel& model, int code);
// Each own program goes to the head of the joined program of its code;
// the programs of codes without one stay in the own LIGTABLE.
void MergeOwnLigtable(Reporter& report, FontModel& model);

}  // namespace glymix
