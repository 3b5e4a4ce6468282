#pragma once

// The numbers of the domain, in one place for the tool and its helper programs.
//
// Notation: `per_X` is the double nearest to 1/X; the tool multiplies by it
// rather than dividing by X, and the two can differ in the last bit, so every
// program that must agree with the tool's output uses these. Angles are in
// degrees, lengths in metres, times in seconds unless a name says hours.

#include <cstdint>

namespace tolvek {

// Length of one degree of arc on both axes, metres per degree (east is scaled
// by the cosine of the latitude).
inline constexpr double metres_per_degree = 111120.0;

// Reciprocals of seconds per hour, seconds per day and metres per nautical mile.
inline constexpr double per_3600 = 1.0 / 3600.0;
inline constexpr double per_86400 = 1.0 / 86400.0;
inline constexpr double per_1852 = 1.0 / 1852.0;

inline constexpr double seconds_per_day = 86400.0;

// Radians per degree as the tool uses it: a ten-digit value, not pi/180.
inline constexpr double degree = 0.0174532925;

// Capacity of the one-second grid, points: twelve hours less one second of window.
inline constexpr std::int32_t maxn = 43200;

// The missing marker and its two thresholds. A GPS value counts as present
// below 9e9 taken in single precision (8999999488.0, deliberately not the
// double 9e9); a difference counts as missing above 9.98e9.
inline constexpr double rmiss = 9.99e9;
inline constexpr double present_below = 8999999488.0;
inline constexpr double missing_above = 9.98e9;

}  // namespace tolvek
