#pragma once

// The numbers of the domain, in one place for the tool; those its helper
// programs share are public (tolvek/constants.hpp). Angles are in degrees,
// lengths in metres, times in seconds unless a name says hours.

#include <cstdint>

#include "tolvek/constants.hpp"

namespace tolvek {

// Radians per degree as the tool uses it: a ten-digit value, not pi/180.
inline constexpr double degree = 0.0174532925;

// Capacity of the one-second grid, points.
inline constexpr std::int32_t maxn = max_grid_points;

// The longest lever arm taken, metres: an antenna further from the INS than
// this is a typo (centimetres, or an exponent's sign).
inline constexpr double longest_lever_arm = 100.0;

// The missing marker and its two thresholds. A GPS value counts as present
// below 9e9 taken in single precision (8999999488.0, deliberately not the
// double 9e9); a difference counts as missing above 9.98e9.
inline constexpr double rmiss = 9.99e9;
inline constexpr double present_below = 8999999488.0;
inline constexpr double missing_above = 9.98e9;

}  // namespace tolvek
