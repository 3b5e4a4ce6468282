#pragma once

#include <cstdint>

namespace tolvek {

// The numbers of the domain that programs working with tolvek's files must
// share with it to agree with its output to the last bit. `per_X` is the
// double nearest to 1/X; tolvek multiplies by it rather than dividing by X,
// and the two can differ in the last bit.

// Length of one degree of arc on both axes, metres per degree (east is scaled
// by the cosine of the latitude).
inline constexpr double metres_per_degree = 111120.0;

// Reciprocals of seconds per hour, seconds per day and metres per nautical mile.
inline constexpr double per_3600 = 1.0 / 3600.0;
inline constexpr double per_86400 = 1.0 / 86400.0;
inline constexpr double per_1852 = 1.0 / 1852.0;

inline constexpr double seconds_per_day = 86400.0;

// Points of the one-second grid tolvek's dialogue takes at most: twelve hours
// less one second of window, margins included.
inline constexpr std::int32_t max_grid_points = 43200;

// Points of the one-second grid the command line and the library take at
// most: 72 hours, margins included, so that every draped time stays below
// the 100 h that tolvek.pos has room for, whatever the hour of the day the
// window starts at.
inline constexpr std::int32_t long_grid_points = 259200;

}  // namespace tolvek
