#pragma once

#include <string>

namespace tolvek {

// Seconds as a plain number to the millisecond, without trailing zeros.
std::string plain_seconds(double s);
// A time of the day in decimal hours as hh:mm:ss, with tenths where it has
// them (hours beyond 24 kept); decimal hours where no clock shows it.
std::string clock_text(double hours);
// A span of decimal hours as seconds and as clock times:
// "36000 to 36002 s (10:00:00 to 10:00:02)".
std::string span_text(double first, double last);

}  // namespace tolvek
