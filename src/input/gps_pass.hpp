#pragma once

#include "grid/grid.hpp"
#include "grid/params.hpp"
#include "input/track_sources.hpp"
#include "text/console.hpp"

namespace tolvek {

// Reads the GPS track up to the first record after the window and stores
// every position of the window at its nearest grid point in glat, glon, gh.
// Returns the number of records read. `Source` is TextGps or ColumnGps.
template <class Source>
std::int64_t gps_pass(Source& in, const Params& p, Grid& g, Console& con);

}  // namespace tolvek
