#include "products/time_offset.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "conditioning/rfill.hpp"
#include "grid/constants.hpp"
#include "text/interrupt.hpp"

namespace tolvek {
namespace {

constexpr double none = std::numeric_limits<double>::quiet_NaN();
// Seconds on each side of a point over which the slow INS error is taken as a
// straight line: long against turns and speed changes, short against the
// 84-minute swings of a free INS.
constexpr std::size_t half_window = 30;
// A scanned offset farther from zero must fit this much better than a nearer
// one to be taken: a track that repeats itself fits its repeats as well.
constexpr double clearly_better = 0.9;
constexpr int scan_seconds = 60;  // whole-second offsets tried, each way
constexpr int scan_hours = 12;    // and whole hours (a time zone), each way
constexpr int max_steps = 20;
constexpr double step_limit = 1.0;  // s: a refining step stays near the scan's offset
constexpr double converged = 1e-5;  // s
constexpr double max_sd = 0.1;      // s: a vaguer offset is no estimate

// Position of a track at the fractional second x: the cubic through the four
// seconds around x, so that it follows a turn. False without those four seconds.
bool at(const std::vector<double>& s, double x, double& value) {
    const double f = std::floor(x);
    if (!(f >= 1.0 && f + 2.0 < static_cast<double>(s.size()))) return false;
    const auto i = static_cast<std::size_t>(f);
    const double p0 = s[i - 1], p1 = s[i], p2 = s[i + 1], p3 = s[i + 2];
    if (!(std::isfinite(p0) && std::isfinite(p1) && std::isfinite(p2) && std::isfinite(p3)))
        return false;
    const double u = x - f;
    const double b = p2 - p0;
    const double c = 2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3;
    const double d = 3.0 * (p1 - p2) + p3 - p0;
    value = p1 + 0.5 * u * (b + u * (c + u * d));
    return true;
}

// The INS velocity at second k, per second: its error changes too slowly to
// matter, and unlike the GPS's its noise is not that of the residuals, which
// would pull the regression towards the interpolation's own bias.
bool rate(const std::vector<double>& s, std::size_t k, double& value) {
    if (k == 0 || k + 1 >= s.size() || !std::isfinite(s[k - 1]) || !std::isfinite(s[k + 1]))
        return false;
    value = 0.5 * (s[k + 1] - s[k - 1]);
    return true;
}

// INS minus GPS moved by `shift` seconds, and the INS velocity, north and
// east; NaN where either track lacks the position.
struct Residuals {
    std::vector<double> rn, re, vn, ve;
};

// The room one regression works in. The scan tries a hundred offsets or more
// on the same grid, so it is made once and reused rather than allocated on
// every try.
struct Scratch {
    Residuals r;
    std::vector<double> sum;
    std::vector<std::size_t> count;
};

void residuals(const GridTracks& t, double shift, Residuals& r) {
    const std::size_t n = t.ins_north.size();
    for (std::vector<double>* s : {&r.rn, &r.re, &r.vn, &r.ve}) s->assign(n, none);
    for (std::size_t k = 0; k < n; ++k) {
        if (!std::isfinite(t.ins_north[k]) || !std::isfinite(t.ins_east[k])) continue;
        // Where the GPS track is at the INS second k, in seconds of the grid.
        const double x = static_cast<double>(k) + shift - t.gps_lag[k];
        double gn, ge, vn, ve;
        if (!at(t.gps_north, x, gn) || !at(t.gps_east, x, ge) || !rate(t.ins_north, k, vn) ||
            !rate(t.ins_east, k, ve))
            continue;
        r.rn[k] = t.ins_north[k] - gn;
        r.re[k] = t.ins_east[k] - ge;
        r.vn[k] = vn;
        r.ve[k] = ve;
    }
}

// Takes off each point the mean of the window around it, which for a window
// without a gap is the straight line through it: what remains is the quick
// part. Points whose window has a gap become NaN.
void high_pass(std::vector<double>& s, std::vector<double>& sum, std::vector<std::size_t>& count) {
    const std::size_t n = s.size();
    sum.assign(n + 1, 0.0);
    count.assign(n + 1, 0);
    for (std::size_t k = 0; k < n; ++k) {
        const bool ok = std::isfinite(s[k]);
        sum[k + 1] = sum[k] + (ok ? s[k] : 0.0);
        count[k + 1] = count[k] + ok;
    }
    constexpr std::size_t width = 2 * half_window + 1;
    for (std::size_t k = 0; k < n; ++k) {
        if (k < half_window || k + half_window >= n) {
            s[k] = none;
            continue;
        }
        const std::size_t lo = k - half_window, hi = k + half_window + 1;
        if (count[hi] - count[lo] != width)
            s[k] = none;
        else
            s[k] -= (sum[hi] - sum[lo]) / static_cast<double>(width);
    }
}

// The regression of the quick residuals on the quick velocity, both axes.
struct Regression {
    std::size_t points = 0;
    double rv = 0.0, vv = 0.0, rr = 0.0;

    double slope() const { return rv / vv; }
    bool usable() const {
        return points >= offset_min_seconds && vv >= 2.0 * static_cast<double>(points) *
                                                         offset_min_speed_change *
                                                         offset_min_speed_change;
    }
};

Regression regress(const GridTracks& t, double shift, Scratch& scratch) {
    // A pass over the whole grid, and the estimate makes over a hundred.
    check_interrupt();
    Residuals& r = scratch.r;
    residuals(t, shift, r);
    for (std::vector<double>* s : {&r.rn, &r.re, &r.vn, &r.ve})
        high_pass(*s, scratch.sum, scratch.count);
    Regression g;
    for (std::size_t k = 0; k < r.rn.size(); ++k) {
        if (!std::isfinite(r.rn[k]) || !std::isfinite(r.re[k])) continue;
        ++g.points;
        g.rv += r.rn[k] * r.vn[k] + r.re[k] * r.ve[k];
        g.vv += r.vn[k] * r.vn[k] + r.ve[k] * r.ve[k];
        g.rr += r.rn[k] * r.rn[k] + r.re[k] * r.re[k];
    }
    return g;
}

// What the scan of whole seconds and hours saw: the offset whose quick
// residuals are the smallest per point, the nearer to zero the clearly better
// fit (NaN when none has enough points and motion), and what stood in the way.
struct Scan {
    double best = none;
    double least = 0.0;      // m^2: the best fit's mean square quick residual
    bool regressed = false;  // some offset had enough points
    double reach = 0.0;      // s: the largest offset with enough points
    std::size_t points = 0;  // the most points of any offset
    double motion = 0.0;     // m^2/s^2: the largest mean square quick velocity of those, per axis
};

Scan scan(const GridTracks& t, Scratch& scratch) {
    std::vector<double> tried = {0.0};
    for (int s = 1; s <= scan_seconds; ++s) tried.insert(tried.end(), {1.0 * s, -1.0 * s});
    for (int h = 1; h <= scan_hours; ++h) tried.insert(tried.end(), {3600.0 * h, -3600.0 * h});
    Scan found;
    for (double s : tried) {
        // Offsets the grid is too short for are not tried; 0 always is, as its
        // points say how much of the tracks a regression can take.
        if (s != 0.0 && std::fabs(s) + 2.0 * half_window + offset_min_seconds > t.ins_north.size())
            continue;
        const Regression g = regress(t, s, scratch);
        found.points = std::max(found.points, g.points);
        if (g.points < offset_min_seconds) continue;
        found.regressed = true;
        found.reach = std::fmax(found.reach, std::fabs(s));
        found.motion = std::fmax(found.motion, g.vv / (2.0 * static_cast<double>(g.points)));
        if (!g.usable()) continue;
        const double mean = g.rr / static_cast<double>(g.points);
        if (std::isnan(found.best) || mean < clearly_better * found.least) {
            found.best = s;
            found.least = mean;
        }
    }
    return found;
}

// No offset, and why: what the scan saw, and the scatter of the fit that
// stayed too vague (m^2 per point).
TimeOffset doubtful(const GridTracks& t, const Scan& found, double left) {
    TimeOffset o;
    for (double v : t.ins_north) o.shared += std::isfinite(v);
    o.in_minutes = static_cast<double>(found.points);
    o.reach = found.reach;
    o.speed_change = std::sqrt(found.motion);
    o.scatter = std::sqrt(left);
    if (!found.regressed)
        o.doubt = OffsetDoubt::short_overlap;
    else if (std::isnan(found.best))
        o.doubt = OffsetDoubt::still;
    else
        o.doubt = OffsetDoubt::noisy;
    return o;
}

double wrapped(double degrees) {
    return degrees - 360.0 * std::floor((degrees + 180.0) / 360.0);
}

bool present(double v) {
    return v < present_below;
}

}  // namespace

GridTracks grid_tracks(const Grid& g) {
    const auto n = static_cast<std::size_t>(g.n > 0 ? g.n : 0);
    GridTracks t{std::vector<double>(n, none), std::vector<double>(n, none),
                 std::vector<double>(n, none), std::vector<double>(n, none),
                 std::vector<double>(n, 0.0)};
    double lat0 = none, lon0 = 0.0, east_scale = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = k + 1;
        if (!present(g.glat[i]) || !present(g.glon[i])) continue;
        if (std::isnan(lat0)) {
            lat0 = g.glat[i];
            lon0 = g.glon[i];
            east_scale = metres_per_degree * std::cos(lat0 * degree);
        }
        t.gps_north[k] = (g.glat[i] - lat0) * metres_per_degree;
        t.gps_east[k] = wrapped(g.glon[i] - lon0) * east_scale;
        t.gps_lag[k] = g.gdt[i];
        if (needs_filling(g.dlat[i]) || needs_filling(g.dlon[i])) continue;
        t.ins_north[k] = t.gps_north[k] + g.dlat[i] * metres_per_degree;
        t.ins_east[k] = t.gps_east[k] + g.dlon[i] * east_scale;
    }
    return t;
}

TimeOffset estimate_time_offset(const GridTracks& t) {
    Scratch scratch;
    const Scan found = scan(t, scratch);
    if (std::isnan(found.best)) return doubtful(t, found, 0.0);
    double s = found.best;
    Regression g;
    for (int step = 0; step < max_steps; ++step) {
        g = regress(t, s, scratch);
        if (!g.usable()) return doubtful(t, found, found.least);
        const double ds = std::fmax(-step_limit, std::fmin(step_limit, g.slope()));
        s += ds;
        if (std::fabs(ds) < converged) break;
    }
    // The scatter left after the last step gives the standard error.
    const double left = std::fmax(0.0, g.rr - g.rv * g.slope());
    const double dof = 2.0 * static_cast<double>(g.points) - 1.0;
    const double sd = std::sqrt(left / dof / g.vv);
    if (!std::isfinite(s) || !(sd <= max_sd))
        return doubtful(t, found, left / static_cast<double>(g.points));
    return {true, s, sd};
}

}  // namespace tolvek
