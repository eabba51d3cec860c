#pragma once
// "Now": SOURCE_DATE_EPOCH (UTC) when it is set, else the local clock.

#include <optional>
#include <string>

namespace glymix {

struct DateTime {
  int year = 1970;
  int month = 1;    // 1..12
  int day = 1;      // 1..31
  int weekday = 4;  // 0 = Sunday
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// `sourceDateEpoch` is the value of SOURCE_DATE_EPOCH, if set.
DateTime Now(const std::optional<std::string>& sourceDateEpoch);

}  // namespace glymix
