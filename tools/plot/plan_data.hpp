#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "outages.hpp"
#include "plan_track.hpp"

namespace plot {

// What the plan view shows, in degrees and hours; thinned, so it stays small
// however long the files are.
struct PlanData {
    std::vector<TrackPoint> track;  // draped INS positions
    std::vector<TrackPoint> gps;    // GPS positions within the draped track's time span
    std::vector<Outage> outages;    // GPS outages over that span
    double ref_lat = 0.0;           // degrees: the first GPS position of the span,
    double ref_lon = 0.0;           // else the first draped position
    std::int64_t track_records = 0;
    std::int64_t gps_records = 0;  // in the span
};

// Reads the draped track, then the GPS file named in the dialogue file (its
// name taken relative to the dialogue's directory, read in the dialogue's
// layout and time shift). Either file is streamed once. A file that is not a
// draped track is refused with a std::runtime_error naming it and what was
// expected.
PlanData read_plan(const std::string& pos_path, const std::string& dialogue_path);

}  // namespace plot
