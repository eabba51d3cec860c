#pragma once
// A calendar date and time, and the date text that the VPL title and the
// resulting MAP TABLE show.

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

// "October  7, 2024 [Monday]".
std::string DateText(const DateTime& date);

}  // namespace glymix
