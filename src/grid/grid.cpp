#include "grid/grid.hpp"

#include <algorithm>
#include <cmath>

namespace tolvek {
namespace {

std::int32_t saturated(double v) {
    if (std::isnan(v)) return INT32_MIN;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

}  // namespace

std::int32_t nearest(double v) {
    return saturated(std::round(v));
}

bool Grid::setup(double t0_hours, double t1_hours, double margin, std::int32_t capacity) {
    t0 = t0_hours;
    // The capacity test uses the exact count, before it is held in 32 bits.
    double asked = std::round((t1_hours - t0_hours) * 3600.0) + 1.0;
    double pad = asked >= 1.0 ? margin : 0.0;
    double points = asked + 2.0 * pad;
    if (points > capacity) return false;
    n = saturated(points);
    first = saturated(1.0 + pad);
    last = saturated(asked + pad);
    origin_ = 1.0 + pad;
    start = t0_hours - pad * per_3600;
    end = t1_hours + pad * per_3600;
    // Only points 1..n are ever used: a short window sets up only what it needs.
    const std::size_t size = static_cast<std::size_t>(std::max(n, 0)) + 1;
    for (Series* s : {&glat, &glon, &gh, &gdt, &dlat, &dlon, &dh, &coslat, &work}) {
        s->assign(size, rmiss);
    }
    return true;
}

}  // namespace tolvek
