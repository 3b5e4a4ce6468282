#include "formats/clock.hpp"

#include <cmath>

#include "formats/calendar.hpp"

namespace tolvek::formats {

double WeekClock::at(long week, double sow) {
    // The scale starts at the week the first time lies in, also when its
    // seconds run past the week it was given with.
    if (week0_ < 0)
        week0_ = week + (std::fabs(sow) < max_scale_seconds
                             ? static_cast<long>(std::floor(sow / seconds_per_week))
                             : 0);
    return static_cast<double>(week - week0_) * seconds_per_week + sow;
}

double WeekClock::at_day(long gps_day, double sod) {
    const long week = (gps_day >= 0 ? gps_day : gps_day - (days_per_week - 1)) / days_per_week;
    return at(week, static_cast<double>(gps_day - week * days_per_week) * 86400.0 + sod);
}

double Unwrap::operator()(double raw) {
    if (any_) {
        const double period = prev_ < 86400.0 ? 86400.0 : seconds_per_week;
        if (prev_ < period && raw >= 0.0 && raw < prev_ - 0.5 * period) offset_ += period;
    }
    any_ = true;
    prev_ = raw;
    return raw + offset_;
}

}  // namespace tolvek::formats
