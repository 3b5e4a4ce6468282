#pragma once

#include <cstdint>

#include "grid/grid.hpp"
#include "grid/params.hpp"
#include "input/track_sources.hpp"
#include "text/console.hpp"

namespace tolvek {

// What the GPS pass read: its records, and the start of the day of the
// first one (s), whose whole days every time loses.
struct GpsPassed {
    std::int64_t records = 0;
    double day_start = 0.0;
};

// Reads the GPS track up to the first record after the window and stores
// every position of the window at its nearest grid point in glat, glon, gh.
// `Source` is TextGps or ColumnGps.
template <class Source>
GpsPassed gps_pass(Source& in, const Params& p, Grid& g, Console& con);

}  // namespace tolvek
