#pragma once
// The joining pass: a converted font's programs and metrics moved into
// the virtual font.

#include "engine/font_pass.h"
#include "model/lig_list.h"

namespace glymix {

// The font's LIGTABLE and boundary program go to the end of the joined
// ones; its metrics go to the codes it is the prototype of.
void JoiningPass(const FontPass& pass, LigList& joinedLigList, LigList& joinedBoundaryList);

}  // namespace glymix
