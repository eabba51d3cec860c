#pragma once
// The last corrections before the virtual font is written, so that the
// writers only write: the LIGTABLE checks of CheckOutputLigtable, a FACE
// below 0 and a DESIGNSIZE TeX cannot take are
// corrected, the joined programs are checked for boundary labels that
// belong in their own list, and the box of every character built from DVI
// commands is derived from its moves.

#include "base/reporter.h"
#include "model/font_model.h"

namespace glymix {

void PrepareOutput(Reporter& report, FontModel& model);

}  // namespace glymix
