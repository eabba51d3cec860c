#pragma once
// The last corrections before the virtual font is written, so that the
// writers only write and vptovf compiles the VPL without a word: the
// LIGTABLE checks of CheckOutputLigtable; a FACE below 0 is corrected;
// the texts and every R value are made what vptovf takes, each change
// reported (DESIGNSIZE and DESIGNUNITS were corrected before anything was
// converted with them: CorrectDesignValues); the joined programs are checked for
// boundary labels that belong in their own list; DVI lists are balanced
// and their SPECIALs that are no VPL text become SPECIALHEX; and the box
// of every character built from DVI commands is derived from its moves.

#include "base/reporter.h"
#include "model/font_model.h"

namespace glymix {

void PrepareOutput(Reporter& report, FontModel& model);

}  // namespace glymix
