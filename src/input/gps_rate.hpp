#pragma once

#include <cstdint>
#include <string_view>

#include "tolvek/tracks.hpp"

namespace tolvek {

// GPS logged faster than once a second puts more than one record on a grid
// second, and the grid keeps only the last, up to half a second away from
// it. These tell such a track and put it on whole seconds instead.

// The whole seconds of the file's own times that records in a row fall on,
// and those of them more than one record falls on: the grid seconds of a
// whole tshift (a fraction moves a few records, not the rate; an absurd one
// would put every record on one second).
struct GridSeconds {
    std::int64_t seconds = 0;
    std::int64_t shared = 0;
    // Most of them: a receiver logging faster than once a second, not a
    // 1 Hz track with a repeated record here and there.
    bool mostly_shared() const { return 2 * shared > seconds; }
};

// Those of `track`, its times increasing.
GridSeconds grid_seconds(const GpsTrack& track);

// Those of the whole records that `head` (the first bytes of a file in
// tolvek's plain GPS layout, or with `numbered` the numbered one) holds.
GridSeconds head_grid_seconds(std::string_view head, bool numbered);

// The track on every whole second its fixes cover, as the readers' resample
// puts it (`max_gap`: s, the longest interval bridged).
GpsTrack on_whole_seconds(const GpsTrack& track, double max_gap);

}  // namespace tolvek
