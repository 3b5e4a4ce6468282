/*
 * Gives each GPS time as decimal hours from its first record's day, less tshift, as the GPS pass
 * reckons them.
 */
#include "grid/gps_day.hpp"
#include "tolvek/time_scale.hpp"

namespace tolvek {

std::vector<double> gps_hours(const GpsTrack& gps, double tshift_hours) {
    std::vector<double> hours;
    // There is no first record to take the day from.
    if (gps.size() == 0) return hours;
    hours.reserve(gps.size());
    const GpsDay day(gps.time[0]);
    for (double t : gps.time) hours.push_back(day.hours(t) - tshift_hours);
    return hours;
}

}  // namespace tolvek
