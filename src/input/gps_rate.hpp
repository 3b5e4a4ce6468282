#pragma once

#include <cstdint>
#include <string_view>

#include "tolvek/tracks.hpp"

namespace tolvek {

// GPS logged faster than once a second puts more than one record on a grid
// second, and the grid keeps only the last, up to half a second away from
// it. These tell such a track and put it on whole seconds instead.

// The grid seconds (whole seconds after `shift` s is subtracted) that hold
// more than one record of `track`, its times increasing.
std::int64_t shared_seconds(const GpsTrack& track, double shift);

// Whether the records that `head` (the first bytes of a file in tolvek's
// plain GPS layout, or with `numbered` the numbered one) holds whole share a
// grid second: a file logged faster than once a second shows it at once.
bool head_shares_seconds(std::string_view head, bool numbered, double shift);

// The track on every whole second its fixes cover, as the readers' resample
// puts it (`max_gap`: s, the longest interval bridged).
GpsTrack on_whole_seconds(const GpsTrack& track, double max_gap);

}  // namespace tolvek
