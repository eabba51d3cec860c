#pragma once
// The rules of LIGTABLE programs: the checks after reading, the repair of
// labels and skips after the engine changed a list, and the purge. The
// skip rule itself, which every program walk follows, is SkipWalk in
// engine/skip_walk.h.

#include <array>

#include "model/char_record.h"
#include "model/header_data.h"
#include "model/lig_list.h"

namespace glymix {

struct RunContext;

using LabelSet = std::array<bool, 257>;  // codes 0..255, 256 the boundary

// Duplicate labels and programs without STOP of a list just read.
void CheckLigPrograms(RunContext& ctx, LigList& list, LabelSet& labels);
// The reading checks plus references and kern sizes against a font.
void CheckFontLigtable(RunContext& ctx, const HeaderData& header, const CharTable& chars,
                       LigList& list);
// Settles STOP, SKIP and LABEL records after deletions or insertions.
void TraceLabels(RunContext& ctx, LigList& list);
// Recounts SKIP records over the active instructions.
void RecountSkips(RunContext& ctx, LigList& list);
// Unlinks every record that is not active; the rest become Active.
void PurgeLigList(RunContext& ctx, LigList& list, bool noteBoundary);

}  // namespace glymix
