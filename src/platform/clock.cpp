/*
 * Fills a DateTime from a given epoch value in UTC, or from the system clock in local time.
 */
#include "platform/clock.h"

#include <cstdlib>
#include <ctime>

namespace glymix {

DateTime Now(const std::optional<std::string>& sourceDateEpoch) {
  std::time_t t = std::time(nullptr);
  bool utc = false;
  if (sourceDateEpoch && !sourceDateEpoch->empty()) {
    char* end = nullptr;
    long long v = std::strtoll(sourceDateEpoch->c_str(), &end, 10);
    // Counts only if strtoll stopped at the end of the text; "12x" leaves the local clock in use.
    if (end && *end == '\0') {
      t = static_cast<std::time_t>(v);
      utc = true;
    }
  }
  std::tm tm{};
  if (utc) gmtime_r(&t, &tm); else localtime_r(&t, &tm);
  DateTime d;
  d.year = tm.tm_year + 1900;
  d.month = tm.tm_mon + 1;
  d.day = tm.tm_mday;
  d.weekday = tm.tm_wday;
  d.hour = tm.tm_hour;
  d.minute = tm.tm_min;
  d.second = tm.tm_sec;
  return d;
}

}  // namespace glymix
