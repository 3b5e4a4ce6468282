#pragma once

#include <cstdint>

#include "grid/grid.hpp"

namespace tolvek {

// A point that rfill replaces: one above 9.98e9, or not a number.
inline bool needs_filling(double v) {
    return !(v <= missing_above);
}

// Gives every missing point of s(1..n) a value from its nearest neighbours:
// a straight line between them inside the series, the nearest value beyond
// its ends, and 0 where the series has no neighbour at all. nfill counts the
// points replaced, maxgap the longest gap met, both for this call alone.
//   s       the series, in any unit, replaced in place
//   n       points of the series; n <= 0 changes nothing
//   nfill   points replaced, 0..n
//   maxgap  longest gap, points (seconds on the grid); 0 when nothing was
//           replaced, n + 1 for a series without any value
void rfill(Series& s, const std::int32_t& n, std::int32_t& nfill, std::int32_t& maxgap);

}  // namespace tolvek
