#pragma once

#include <string>
#include <vector>

#include "grid/params.hpp"

namespace plot {

struct Interval {
    double start = 0.0;  // hours
    double end = 0.0;
};

// Stretches between consecutive GPS records that are clearly longer than the
// usual spacing (1.5 times the median, and at least 1.5 s): the GPS outages whose
// differences tolvek bridges with straight lines.
std::vector<Interval> find_gaps(const std::vector<double>& hours);

// The GPS file a dialogue file names, taken relative to the dialogue's
// directory, and the dialogue's values that say how to read it.
struct GpsSource {
    std::string path;
    tolvek::Params dialogue;
};
GpsSource gps_source(const std::string& dialogue_path);

// Times of the GPS records named in a dialogue file, on the INS time scale.
std::vector<double> gps_hours(const std::string& dialogue_path);

}  // namespace plot
