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
    // No tshift was given and unsound tracks are refused: an offset found
    // beyond refuse_above ends the run instead of a track that far off.
    bool refuse = false;
    double refuse_above = 1.0;  // s
};

// Whether the offset was estimated and lies beyond three standard errors of zero.
bool significant(const TimeOffset& o);

// The warning for an offset that exceeds c.warn_above and three standard
// errors, naming its likely cause (UTC against GPS time, a time zone) and
// the tshift that removes it; empty when there is nothing to say.
std::string offset_warning(const TimeOffset& o, const OffsetCheck& c);

// The refusal of an offset beyond c.refuse_above and three standard errors
// when c.refuse: the offset, its likely cause, and the reading option (the
// leap seconds) or the tshift that removes it; empty when the run goes on.
std::string offset_refusal(const TimeOffset& o, const OffsetCheck& c);

// Estimates the offset left between the grid's tracks and returns it;
// refuses it (RunFailure, exit_implausible) or warns about it, as above.
TimeOffset check_time_offset(const Grid& g, const OffsetCheck& c, Console& con);

// Seconds with `decimals` decimals, as the messages say them ("0.00", never "-0.00").
std::string seconds_text(double s, int decimals = 2);

}  // namespace tolvek
