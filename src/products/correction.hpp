#pragma once

#include <cstdint>

#include "grid/grid.hpp"

namespace tolvek {

// The two grid points a grid position is interpolated from, and their
// weights: w for point i, f for point j.
struct GridInterval {
    std::int32_t i = 1, j = 1;
    double w = 1.0, f = 0.0;
};

// Linear interpolation at grid position x, held at the first and last point
// beyond the grid. Needs a grid of at least one point.
inline GridInterval interval_at(const Grid& g, double x) {
    std::int32_t i;
    double f;
    if (g.n == 1 || x < 1.0) {
        i = 1;
        f = 0.0;
    } else if (x >= g.n) {
        i = g.n - 1;
        f = 1.0;
    } else {
        i = truncated(x);
        f = x - i;
    }
    double w = 1.0 - f;
    std::int32_t j = g.n == 1 ? 1 : i + 1;
    return {i, j, w, f};
}

// The differences to subtract from an INS record, degrees and metres.
struct Correction {
    double lat = 0.0, lon = 0.0, h = 0.0;
};

inline Correction correction_in(const Grid& g, const GridInterval& s) {
    return {s.w * g.dlat[s.i] + s.f * g.dlat[s.j], s.w * g.dlon[s.i] + s.f * g.dlon[s.j],
            s.w * g.dh[s.i] + s.f * g.dh[s.j]};
}

}  // namespace tolvek
