#pragma once

#include <string>
#include <string_view>

#include "tolvek/read.hpp"

namespace tolvek::formats {

inline constexpr double seconds_per_week = 604800.0;
inline constexpr long days_per_week = 7;

// Days from the GPS epoch (Sunday 1980-01-06) to `d`; negative before it.
long gps_days(const Date& d);
Date date_of(long gps_day);

// Checks the ranges of a date (month 1..12, day within its month).
bool valid(const Date& d);

// `yyyy-mm-dd` or `yyyy/mm/dd`; false when the text is not a valid date.
bool parse_date(std::string_view text, Date& d);

// `hh:mm:ss[.sss]` as seconds of the day, 0 <= s < 86401 (a leap second
// keeps its 60); false when the text is not a time of day.
bool parse_time_of_day(std::string_view text, double& seconds);

// `yyyy-mm-dd`.
std::string format_date(const Date& d);

}  // namespace tolvek::formats
