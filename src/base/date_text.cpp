/*
 * Builds the date text from fixed English names and the given fields alone, so neither locale nor
 * clock affects it.
 */
#include "base/date_text.h"

#include <cstdio>

#include "base/number_format.h"

namespace glymix {
namespace {

// Each name ends in the blank that separates it from the day.
const char* const kMonthNames[12] = {"January ", "February ", "March ",     "April ",
                                     "May ",     "June ",     "July ",      "August ",
                                     "September ", "October ", "November ", "December "};
const char* const kWeekdayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

}  // namespace

std::string DateText(const DateTime& date) {
  // A month outside 1..12 must not index the table; 13 gives "13 ".
  const std::string month = date.month >= 1 && date.month <= 12
                                ? kMonthNames[date.month - 1]
                                : FormatInt(date.month) + " ";
  const std::string weekday = date.weekday >= 0 && date.weekday <= 6 ? kWeekdayNames[date.weekday]
                                                                     : FormatInt(date.weekday);
  char numbers[32];
  // Day 7 becomes " 7"; two 11-character ints still fit the buffer.
  std::snprintf(numbers, sizeof numbers, "%2d, %4d", date.day, date.year);
  return month + numbers + " [" + weekday + "]";
}

}  // namespace glymix
