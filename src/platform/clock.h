#pragma once
// "Now": SOURCE_DATE_EPOCH (UTC) when it is set, else the local clock.

#include <optional>
#include <string>

#include "base/date_text.h"

namespace glymix {

// `sourceDateEpoch` is the value of SOURCE_DATE_EPOCH, if set.
DateTime Now(const std::optional<std::string>& sourceDateEpoch);

}  // namespace glymix
