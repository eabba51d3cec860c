#pragma once
// The last checks of the virtual font's LIGTABLE, on the purged lists, for
// what a TFM file cannot hold:
// - a character with NEXTLARGER or VARCHAR has one tag only in a TFM file,
//   so it cannot have a LIGTABLE program too: the MAP TABLE asked for the
//   NEXTLARGER or VARCHAR, and the character's label is dropped;
// - a SKIP passes over at most 127 instructions: a longer one is replaced
//   by a copy of the instructions it jumps to, up to their STOP, so the
//   program means the same pairs;
// - a SKIP follows an instruction: one that would follow a label moves the
//   label to where the SKIP jumps.
// Each correction is reported as an error.

#include "base/reporter.h"
#include "model/font_model.h"

namespace glymix {

void CheckOutputLigtable(Reporter& report, FontModel& model);

}  // namespace glymix
