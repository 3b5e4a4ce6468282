#pragma once

#include <string>
#include <vector>

#include "tolvek/messages.hpp"
#include "tolvek/read.hpp"

namespace plot {

struct Interval {
    double start = 0.0;  // hours
    double end = 0.0;
};

// Stretches between consecutive GPS records that are clearly longer than the
// usual spacing (1.5 times the median, and at least 1.5 s): the GPS outages whose
// differences tolvek bridges with straight lines.
std::vector<Interval> find_gaps(const std::vector<double>& hours);

// The GPS track that --gps names, read through the library, and its times on
// the INS time scale (decimal hours) into `hours`: a GPS file in any format
// the library reads ("-": standard input), its times shifted by
// `tshift_hours`; or a dialogue file, whose GPS file (named relative to the
// dialogue's directory) is read as tolvek reads it, in the dialogue's layout
// and time shift. Throws tolvek::Error when neither fits or a file cannot be
// read.
tolvek::GpsTrack read_gps_track(const std::string& path, double tshift_hours,
                                std::vector<double>& hours, const tolvek::Messages& messages = {});

}  // namespace plot
