#pragma once
// Breaking an infinite ligature loop that vptovf found in the VPL about to
// be written: vptovf would clear every ligature of the font. Only the
// ligature step of the pair the loop starts with is dropped.

#include "base/reporter.h"
#include "model/font_model.h"

namespace glymix {

// x is the left character (256: the boundary), y the right one. Reports
// the loop and drops the step; false when the pair has no ligature step
// in the written programs (nothing was changed).
bool BreakLigatureLoop(Reporter& report, FontModel& model, int x, int y);

}  // namespace glymix
