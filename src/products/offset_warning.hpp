#pragma once

#include <string>

#include "grid/grid.hpp"
#include "products/time_offset.hpp"
#include "text/console.hpp"

namespace tolvek {

// How the time offset of a run is checked.
struct OffsetCheck {
    double warn_above = 0.2;  // s: a larger offset is warned about
    double tshift = 0.0;      // s, the tshift the run applied
    int leap_seconds = 18;    // GPS - UTC, s, of the tracks' date
};

// The warning for an offset that exceeds c.warn_above and three standard
// errors, naming its likely cause (UTC against GPS time, a time zone) and
// the tshift that removes it; empty when there is nothing to say.
std::string offset_warning(const TimeOffset& o, const OffsetCheck& c);

// Estimates the offset left between the grid's tracks, warns as above, and
// returns it.
TimeOffset check_time_offset(const Grid& g, const OffsetCheck& c, Console& con);

// Seconds with `decimals` decimals, as the messages say them ("0.00", never "-0.00").
std::string seconds_text(double s, int decimals = 2);

}  // namespace tolvek
