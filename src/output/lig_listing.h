#pragma once
// The TRACE listing of LIGTABLE programs with their record states. It
// goes to the LOG only, whatever the console setting is.

#include <string>

#include "base/reporter.h"
#include "model/lig_list.h"
#include "model/run_settings.h"

namespace glymix {

void ListLigtable(Reporter& report, const RunSettings& settings, const std::string& title,
                  const LigList& mainList, const LigList& boundaryList);

}  // namespace glymix
