#pragma once

#include <cmath>

#include "formats/options.hpp"
#include "tolvek/read.hpp"

namespace tolvek::formats {

// The ranges of the reading options, the same for the library's callers and
// for the command lines of tolvek and tolvek-convert.
inline constexpr int max_leap_seconds = 100;   // GPS - UTC, s: 0 to this
inline constexpr int max_ins_day = 100000000;  // whole days: 0 to this

inline bool leap_seconds_fit(long s) {
    return s >= 0 && s <= max_leap_seconds;
}
inline bool day_fits(long d) {
    return d >= 0 && d <= max_ins_day;
}
// max_gap (s) and max_sd (m): a finite length above 0.
inline bool positive_length(double v) {
    return v > 0.0 && std::isfinite(v);
}

// Refuses a Format value beyond the enumeration (a number cast to it): a
// RunFailure of exit_usage.
void check_format(Format f);

// Refuses options that are out of their range or do not fit a track of the
// kind `track` (Target::gps or Target::ins): a RunFailure of exit_usage that
// names the option as ReadOptions spells it.
void check_reading(const ReadOptions& o, Target track);

}  // namespace tolvek::formats
