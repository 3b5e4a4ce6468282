/*
 * Draws the three pictures of a run's page from its differences, converting grid times to decimal
 * hours of the INS track's day first. The time plots shade the runs of gap-filled grid seconds.
 * The plan view gains a raw INS track, rebuilt by adding the interpolated smoothed difference back
 * onto each thinned draped point.
 */
#include "report/page_plots.hpp"

#include <cmath>

#include "report/geo.hpp"
#include "report/plot/plan_svg.hpp"
#include "report/plot/removed.hpp"
#include "report/plot/svg_plot.hpp"
#include "tolvek/constants.hpp"

namespace tolvek::report {

namespace {

// The runs of grid seconds without a GPS difference, from the last second
// with one before to the first second with one after.
std::vector<plot::Interval> gaps_of(const Differences& hours, const Differences& d) {
    // Indexes walk d's filled flags while times come from hours, which in_hours builds with one
    // entry per entry of d: filled 0,1,1,0 gives one gap from time[0] to time[3].
    std::vector<plot::Interval> gaps;
    const std::size_t n = d.filled.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (!d.filled[k]) continue;
        const std::size_t first = k;
        while (k + 1 < n && d.filled[k + 1]) ++k;
        gaps.push_back(
            {hours.time[first > 0 ? first - 1 : first], hours.time[k + 1 < n ? k + 1 : k]});
    }
    return gaps;
}

// The smoothed difference at `hours`, linear between grid seconds; false
// outside the grid or next to a value that is not a number.
bool difference_at(const Differences& h, double hours, double& north, double& east) {
    if (h.size() < 2) return false;
    // Grid seconds are one apart, so x is also a fractional index: 2.25 lies a quarter of the way
    // from second 2 to second 3.
    const double x = (hours - h.time[0]) * 3600.0;
    // The negated test also refuses a NaN.
    if (!(x >= 0.0) || x > static_cast<double>(h.size() - 1)) return false;
    const auto k = std::min(static_cast<std::size_t>(x), h.size() - 2);
    const double w = x - static_cast<double>(k);
    north = h.north[k] + w * (h.north[k + 1] - h.north[k]);
    east = h.east[k] + w * (h.east[k + 1] - h.east[k]);
    return std::isfinite(north) && std::isfinite(east);
}

// The raw INS positions at the kept draped points: each draped position with
// the correction taken off again.
std::vector<plot::TrackPoint> raw_ins(const std::vector<plot::TrackPoint>& draped,
                                      const Differences& h) {
    std::vector<plot::TrackPoint> ins;
    bool lifted = false;
    for (const auto& p : draped) {
        double north = 0.0, east = 0.0;
        // A point without a usable difference is dropped and marks the next kept point lifted, so
        // no line crosses the hole.
        if (!difference_at(h, p.hours, north, east)) {
            lifted = true;
            continue;
        }
        // Draped is INS plus the negated difference, so INS is draped plus the difference, turned
        // from metres into degrees.
        const double east_scale = metres_per_degree * std::cos(tools::radians(p.lat));
        ins.push_back({p.hours, p.lat + north / metres_per_degree, p.lon + east / east_scale,
                       lifted || p.lifted});
        lifted = false;
    }
    return ins;
}

}  // namespace

Differences in_hours(const Differences& d, bool raw) {
    Differences h;
    h.time.reserve(d.size());
    for (double t : d.time) h.time.push_back((t - d.day_start) / 3600.0);
    h.north = raw ? d.raw_north : d.north;
    h.east = raw ? d.raw_east : d.east;
    h.up = raw ? d.raw_up : d.up;
    return h;
}

std::string differences_plot(const Differences& d) {
    const Differences smoothed = in_hours(d, false);
    const Differences raw = in_hours(d, true);
    const Differences removed = plot::removed_by_smoothing(raw, smoothed);
    plot::PlotContent content;
    content.title = "INS minus GPS differences";
    // The curves point at these locals, which must outlive render_svg.
    content.curves = {{&smoothed, "smoothed (tolvek.dif)"}, {&raw, "raw, gaps filled"}};
    content.removed = &removed;
    content.outages = gaps_of(smoothed, d);
    content.clock = true;
    return plot::render_svg(content);
}

std::string correction_plot(const Differences& d, bool keep_height) {
    Differences c = in_hours(d, false);
    // A NaN stays NaN, so missing values still break the curve.
    for (auto* column : {&c.north, &c.east, &c.up})
        for (double& v : *column) v = -v;
    if (keep_height)
        for (double& v : c.up) v = 0.0;
    plot::PlotContent content;
    content.title = "Correction applied to the INS records (draped minus INS)";
    content.curves = {{&c, "correction"}};
    content.outages = gaps_of(c, d);
    content.clock = true;
    return plot::render_svg(content);
}

std::string plan_plot(plot::PlanData plan, const Differences& d, const std::string& title) {
    plan.ins = raw_ins(plan.track, in_hours(d, false));
    return plot::render_plan(plan, title);
}

}  // namespace tolvek::report
