#pragma once

#include <cstddef>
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

// Fewer seconds of both tracks' positions (each inside a minute without a
// gap) estimate nothing.
inline constexpr std::size_t offset_min_seconds = 120;
// m/s: the root mean square of the quick part of the velocity (turns, speed
// changes), per axis, below which the track is taken as one straight, steady
// line, along which every offset fits alike.
inline constexpr double offset_min_speed_change = 0.05;

// Why no time offset was estimated.
enum class OffsetDoubt {
    short_overlap,  // too few seconds hold both tracks' positions to regress on
    still,          // too little motion: a vehicle standing, or one straight, steady line
    noisy,          // the differences scatter too much about what the velocity explains
};

// A constant time offset between the tracks, in the sense of tshift: the
// seconds to subtract from every GPS time so that the GPS meets the INS.
struct TimeOffset {
    bool estimated = false;
    double seconds = 0.0;
    double sd = 0.0;  // its standard error, s, from the regression's scatter

    // What the estimate saw, to say why there is none.
    OffsetDoubt doubt = OffsetDoubt::short_overlap;  // when !estimated
    double shared = 0.0;        // s: the grid seconds that hold both tracks' positions
    double in_minutes = 0.0;    // s: the most of them a regression took (inside a full minute)
    double reach = 0.0;         // s: the largest offset the shared seconds let the scan try
    double speed_change = 0.0;  // m/s: RMS of the quick part of the velocity (turns, speed changes)
    double scatter = 0.0;       // m: RMS of the quick differences left at the best offset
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
