#pragma once

#include <cstdint>
#include <vector>

#include "grid/constants.hpp"

namespace tolvek {

// One series of the grid, indexed by grid point 1..n (index 0 is unused).
using Series = std::vector<double>;

// Nearest integer, halves away from zero, and truncation toward zero, both
// saturating at the 32-bit range so that far-off times can never wrap around.
std::int32_t nearest(double v);
// Inline and without a rounding call: it runs twice for every INS record.
inline std::int32_t truncated(double v) {
    if (!(v > -2147483649.0)) return INT32_MIN;  // NaN as well
    if (v >= 2147483648.0) return INT32_MAX;
    return static_cast<std::int32_t>(v);  // truncates toward zero
}

// The one-second time grid and the series that live on it for the whole run.
// The grid covers the asked window [t0, t1] widened by a margin of whole
// seconds on each side, so that the smoothing has settled by the time it
// reaches the asked window. Point i stands for t0 + (i - first)/3600 hours;
// without a margin first is 1 and the grid is exactly the asked window.
struct Grid {
    double t0 = 0.0;         // start of the asked window, decimal hours
    double start = 0.0;      // start of the widened window, decimal hours
    double end = 0.0;        // end of the widened window, decimal hours
    std::int32_t first = 1;  // point of t0: 1 + the margin
    std::int32_t last = 0;   // last point of the asked window; below first when it has none
    std::int32_t n = 0;      // points in all, at most the capacity; 0 or less when t1 < t0
    // The series, points 1..n; a point without a value holds rmiss until the
    // gaps are filled, and a GPS value at or above present_below (9e9 in
    // single precision, a "no value" marker of some files) counts as none.
    Series glat;    // GPS latitude, degrees
    Series glon;    // GPS longitude, degrees
    Series gh;      // GPS height, metres
    Series gdt;     // seconds from the grid point to the GPS record put there (|gdt| <= 0.5)
    Series dlat;    // INS minus GPS latitude, degrees
    Series dlon;    // INS minus GPS longitude, degrees
    Series dh;      // INS minus GPS height, metres
    Series coslat;  // cosine of the GPS latitude where dlat has a value, [-1, 1]
    Series work;    // the smoothing's forward run, in the unit of the series it smooths

    // Sizes the grid for the window [t0, t1] widened by `margin` seconds
    // (a whole number, >= 0) on each side; false when that would hold more
    // than `capacity` points. A window whose end lies before its start is not
    // widened. Every series but `work` starts missing.
    bool setup(double t0_hours, double t1_hours, double margin = 0.0, std::int32_t capacity = maxn);

    // Grid position of a time (decimal hours), in points: first at t0, last at
    // the asked window's last point, one point per second.
    double position(double t_hours) const { return (t_hours - t0) * 3600.0 + origin_; }

  private:
    double origin_ = 1.0;  // first, as the real the positions are computed with
};

}  // namespace tolvek
