#pragma once
// The TRACE listing of LIGTABLE programs with their record states; the
// caller clears consoleEcho so it goes to the LOG only.

#include <string>

#include "model/lig_list.h"

namespace glymix {

struct RunContext;

void ListLigtable(RunContext& ctx, const std::string& title, const LigList& mainList,
                  const LigList& boundaryList);

// A record in property-list form, "(KRN C A R -0.5)", as the listing, the
// VPL file and the resulting MAP TABLE all write it.
std::string LigRecordText(const RunContext& ctx, const LigRecord& record);

}  // namespace glymix
