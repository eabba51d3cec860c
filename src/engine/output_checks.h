#pragma once
// Checks of the finished virtual font and the merge of the MAP TABLE's
// own LIGTABLE into the joined one.

#include <cstdint>
#include <string>

#include "base/reporter.h"
#include "model/font_model.h"
#include "model/lig_list.h"

namespace glymix {

// Whether font n is a defined slot; reports it when it is not: as a
// severe error in errorMode, else as a warning.
bool CheckFontRef(Reporter& report, const FontModel& model, const std::string& name, int16_t n,
                  bool errorMode);
void CheckOutputChars(Reporter& report, FontModel& model);
void CheckOwnLigtable(Reporter& report, FontModel& model, bool activate);
// Copies of the own LIGTABLE's program of code 0..256 (256: the boundary).
LigList ExtractOwnProgram(Reporter& report, FontModel& model, int code);
void MergeOwnLigtable(Reporter& report, FontModel& model);

}  // namespace glymix
