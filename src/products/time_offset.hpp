#pragma once

#include <vector>

#include "grid/grid.hpp"

namespace tolvek {

// Both tracks on the grid seconds (element k is grid point k + 1), metres
// north and east in a local frame; NaN where a track has no position.
struct GridTracks {
    std::vector<double> gps_north, gps_east;
    std::vector<double> ins_north, ins_east;
    // Seconds from each grid second to the GPS record put there: a record
    // stamped 0.3 s after it stands for a position 0.3 s later.
    std::vector<double> gps_lag;
};

// A constant time offset between the tracks, in the sense of tshift: the
// seconds to subtract from every GPS time so that the GPS meets the INS.
struct TimeOffset {
    bool estimated = false;  // false: too few positions, or too little motion
    double seconds = 0.0;
    double sd = 0.0;  // its standard error, s, from the regression's scatter
};

// The GPS positions of the grid, and the INS positions there (GPS plus the
// INS-minus-GPS difference), before any gap is filled.
GridTracks grid_tracks(const Grid& g);

// The offset that best explains the differences by motion: an INS-minus-GPS
// difference of d = v * dt at speed v. The slow INS error is removed by
// taking off a local straight line over a minute around each second; a scan
// of whole seconds (and whole hours) finds the offset roughly, then
// Gauss-Newton steps on the GPS track, interpolated between its seconds,
// refine it.
TimeOffset estimate_time_offset(const GridTracks& t);

}  // namespace tolvek
