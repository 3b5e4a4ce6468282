// The INS times of the API, in seconds, as the draping counts them in hours.
#include <cmath>

#include "formats/clock.hpp"
#include "formats/track_output.hpp"
#include "grid/constants.hpp"
#include "tolvek/tracks.hpp"

namespace tolvek {

double day_start(double first_time) {
    if (!(std::fabs(first_time) < formats::max_scale_seconds)) return 0.0;
    // As the format readers count the day of a first record.
    return static_cast<double>(static_cast<long>(first_time * per_86400)) * seconds_per_day;
}

double hours_of_day(double seconds, double day_start) {
    return formats::layout_hours(seconds, day_start);
}

std::vector<double> ins_hours(const InsTrack& track) {
    std::vector<double> hours;
    if (track.size() == 0) return hours;
    hours.reserve(track.size());
    const double day = day_start(track.time[0]);
    for (double t : track.time) hours.push_back(hours_of_day(t, day));
    return hours;
}

}  // namespace tolvek
