#pragma once

#include <string_view>

#include "formats/leap_seconds.hpp"

namespace tolvek::formats {

// yyyy-mm-ddThh:mm:ss[.s][Z|+hh:mm|-hh:mm] (or a blank for the T) as GPS
// time: `day`, days from the GPS epoch, and `sod`, GPS seconds counted from
// the start of that day (outside [0, 86400) where a zone or the leap seconds
// move the time across midnight). A time with a zone is UTC; one without is
// UTC when `utc` says so, else GPS time. False when the text is not such a
// time.
bool parse_iso_time(std::string_view text, bool utc, const LeapSeconds& leap, long& day,
                    double& sod);

}  // namespace tolvek::formats
