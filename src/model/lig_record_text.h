#pragma once
// A LIGTABLE record in property-list form, "(KRN C A R -0.5)", as the
// TRACE listing, the VPL file and the resulting MAP TABLE write it. The
// caller says how a character code is written.

#include <cstdint>
#include <functional>
#include <string>

#include "model/lig_list.h"

namespace glymix {

using CodeText = std::function<std::string(uint8_t)>;

std::string LigRecordText(const LigRecord& record, const CodeText& code);

}  // namespace glymix
