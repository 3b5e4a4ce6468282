#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report/plot/outages.hpp"
#include "report/plot/plan_track.hpp"
#include "tolvek/messages.hpp"
#include "tolvek/read.hpp"

namespace plot {

// What the plan view shows, in degrees and hours; thinned, so it stays small
// however long the files are.
struct PlanData {
    std::vector<TrackPoint> track;  // draped INS positions
    std::vector<TrackPoint> gps;    // GPS positions within the draped track's time span
    std::vector<TrackPoint> ins;    // raw INS positions, drawn when there are any
    std::vector<Outage> outages;    // GPS outages over that span
    double ref_lat = 0.0;           // degrees: the first GPS position of the span,
    double ref_lon = 0.0;           // else the first draped position
    std::int64_t track_records = 0;
    std::int64_t gps_records = 0;  // in the span
};

// Reads the draped track, then the GPS track of --gps as read_gps_track()
// reads it: a GPS file in any format the library reads, or the GPS file a
// dialogue names. The draped track is streamed once. A file that is not a
// draped track written whole by tolvek is refused with a tolvek::Error naming
// it and what was expected. With `reading`, the GPS file is read as those
// options say (a run's own reading of it) instead.
PlanData read_plan(const std::string& pos_path, const std::string& gps_path,
                   double tshift_hours = 0.0, const tolvek::Messages& messages = {},
                   const tolvek::ReadOptions* reading = nullptr);

}  // namespace plot
