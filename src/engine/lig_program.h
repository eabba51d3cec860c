#pragma once
// The engine's rules of LIGTABLE programs: the check of a font's program
// against its characters, the repair of labels and skips after the engine
// changed a list, and the purge. The checks every program gets when it is
// read are in model/lig_program_check.h; the skip rule itself, which every
// program walk follows, is SkipWalk in model/skip_walk.h.

#include <cstdint>
#include <optional>

#include "base/reporter.h"
#include "model/char_shape.h"
#include "model/font_model.h"
#include "model/header_data.h"
#include "model/lig_list.h"

namespace glymix {

// The reading checks plus references and kern sizes against a font with
// the characters `chars` and the BOUNDARYCHAR `boundaryChar`.
void CheckFontLigtable(Reporter& report, const RunSettings& settings, const HeaderData& header,
                       std::optional<uint8_t> boundaryChar, const CharShapeRefs& chars,
                       LigList& list, bool programsChecked = false);
// Settles STOP, SKIP and LABEL records after deletions or insertions.
void TraceLabels(Reporter& report, const RunSettings& settings, LigPool& pool, LigList& list);
// Recounts SKIP records over the active instructions.
void RecountSkips(Reporter& report, LigPool& pool, LigList& list);
// Every record in an active state (Bound, Added, ...) becomes Active, as
// the listing of a finished list shows it.
void MarkActive(LigList& list);
// Unlinks every record that is not active (back into `pool`); the rest
// become Active. With noteBoundary an instruction for the BOUNDARYCHAR
// code marks it used.
void PurgeLigList(RunSettings& settings, LigPool& pool, LigList& list, bool noteBoundary);

}  // namespace glymix
