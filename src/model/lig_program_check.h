#pragma once
// The checks every LIGTABLE program gets as soon as it is read, in a
// MAP TABLE or in a font's data: it starts with a label, no character is
// labelled twice, every program reaches a STOP. The font check repeats
// them on a whole font.

#include <array>
#include <string>

#include "base/reporter.h"
#include "model/lig_list.h"
#include "model/run_settings.h"

namespace glymix {

using LabelSet = std::array<bool, 257>;  // codes 0..255, 256 the boundary

// "LIGTABLE is not started with LABEL record" for a list that is not.
void CheckStartsWithLabel(Reporter& report, const LigList& list);
// Duplicate labels and programs without STOP of a list just read; the
// offending labels are marked Deleted. `labels` collects the labels of
// the file being read.
void CheckLigPrograms(Reporter& report, const RunSettings& settings, LigList& list,
                      LabelSet& labels);
// The character a label names in messages ("BOUNDARYCHAR" for the
// boundary label).
std::string LabelName(const RunSettings& settings, const LigRecord& label);

}  // namespace glymix
