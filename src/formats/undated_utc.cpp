/*
 * Finds the GPS - UTC count for times that carry no date, and words that choice for the summary.
 * undated_text calls undated_leap itself, so the seconds it reports are always the ones that
 * undated_leap gives.
 */
#include "formats/undated_utc.hpp"

#include "formats/calendar.hpp"

namespace tolvek::formats {

int undated_leap(const ReadOptions& o, const LeapSeconds& leap) {
    // A given date picks the count in force on that GPS day; without one, the latest count stands
    // for every time.
    return o.date ? leap.at(gps_days(*o.date)) : leap.latest();
}

std::string undated_text(const ReadOptions& o, const LeapSeconds& leap) {
    const std::string added = std::to_string(undated_leap(o, leap)) + " s added";
    if (o.leap_seconds) return added + " (" + leap.source() + ")";
    if (o.date) return added + ", GPS - UTC on " + format_date(*o.date) + " in " + leap.source();
    return added + ", the latest GPS - UTC in " + leap.source() +
           " (the times carry no date; give leap_seconds for the count of theirs)";
}

}  // namespace tolvek::formats
