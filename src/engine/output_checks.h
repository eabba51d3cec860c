#pragma once
// Checks of the finished virtual font and the merge of the MAP TABLE's
// own LIGTABLE into the joined one.

#include <cstdint>
#include <string>

#include "model/lig_list.h"

namespace glymix {

struct RunContext;

bool CheckFontRef(RunContext& ctx, const std::string& name, int16_t n, bool errorMode);
void CheckOutputChars(RunContext& ctx);
void CheckExternalLigtable(RunContext& ctx, bool activate);
// Copies of the external program of code 0..256 (256: the boundary).
LigList ExtractProgram(RunContext& ctx, int code);
void MergeExternalLigtable(RunContext& ctx);

}  // namespace glymix
