/*
 * Draws a square plan view as SVG text. Plan turns each latitude and longitude into metres east
 * and north of the reference point, and scale() fits one square around every track, GPS and INS
 * point and the reference itself. render_plan writes the legend and axes, then the INS line, GPS
 * dots, draped track and outage stretches in that painting order, then the marks and frame. Plan
 * holds only a reference to the PlanData, and the track must hold at least one point, as its first
 * is read.
 */
#include "report/plot/plan_svg.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "report/geo.hpp"
#include "report/plot/svg_text.hpp"
#include "report/plot/ticks.hpp"
#include "tolvek/fields.hpp"

namespace plot {

namespace {

constexpr double kLeft = 100.0;  // pixels
constexpr double kTop = 100.0;
constexpr double kSide = 760.0;  // the square plot area, pixels
constexpr double kPageWidth = kLeft + kSide + 40.0;
constexpr double kPageHeight = kTop + kSide + 60.0;
// The axes count in kilometres only when the square spans more than this; at exactly 20000 m they
// stay in metres.
constexpr double kKilometresFrom = 20000.0;  // m of the wider axis
constexpr const char* kTrackColour = "#1f4e9c";
constexpr const char* kGpsColour = "#f08c2e";
constexpr const char* kOutageColour = "#d62728";
constexpr const char* kInsColour = "#8c8c8c";

struct Local {
    double east = 0.0, north = 0.0;  // metres from the reference point
};

// Maps local metres onto the page, one scale on both axes.
struct PlanScale {
    double east0 = 0.0, north0 = 0.0;  // metres at the lower left corner
    double pixels_per_metre = 1.0;
    double x(double east) const { return kLeft + (east - east0) * pixels_per_metre; }
    // SVG y grows downwards, so north is measured up from the bottom edge: north0 lands at 860 px
    // and north0 + metres() at 100 px.
    double y(double north) const { return kTop + kSide - (north - north0) * pixels_per_metre; }
    double metres() const { return kSide / pixels_per_metre; }  // across the area
};

class Plan {
  public:
    explicit Plan(const PlanData& data) : data_(data) {}

    Local local(double lat, double lon) const {
        const auto o = tools::offset_metres(lat, lon, 0.0, data_.ref_lat, data_.ref_lon, 0.0);
        return {o.east, o.north};
    }

    PlanScale scale() const {
        double low_e = 0.0, high_e = 0.0, low_n = 0.0, high_n = 0.0;  // the reference is shown
        for (const auto* points : {&data_.track, &data_.gps, &data_.ins})
            for (const auto& p : *points) {
                const Local l = local(p.lat, p.lon);
                low_e = std::min(low_e, l.east), high_e = std::max(high_e, l.east);
                low_n = std::min(low_n, l.north), high_n = std::max(high_n, l.north);
            }
        // The side is the wider span, at least 1 m so a lone point still gets a scale, plus 8%:
        // spans of 500 m east and 200 m north give 540 m, about 1.41 px per metre.
        const double side = std::max({high_e - low_e, high_n - low_n, 1.0}) * 1.08;
        // Centring on each span's middle splits the spare room evenly: in that example 170 m lie
        // above and below the 200 m of north.
        const double east0 = 0.5 * (low_e + high_e) - 0.5 * side;
        const double north0 = 0.5 * (low_n + high_n) - 0.5 * side;
        return {east0, north0, kSide / side};
    }

    // The draped position at a time, linear between the kept points.
    Local track_at(double hours) const {
        const auto& t = data_.track;
        // Finds the first kept point at or after the time; times outside the track clamp to its
        // first or last point.
        const auto after = std::lower_bound(
            t.begin(), t.end(), hours, [](const TrackPoint& p, double h) { return p.hours < h; });
        if (after == t.begin()) return local(t.front().lat, t.front().lon);
        if (after == t.end()) return local(t.back().lat, t.back().lon);
        const auto& a = *(after - 1);
        const auto& b = *after;
        // Equal times would divide by zero, so the earlier point is taken.
        const double f = b.hours > a.hours ? (hours - a.hours) / (b.hours - a.hours) : 0.0;
        return local(a.lat + f * (b.lat - a.lat), a.lon + f * (b.lon - a.lon));
    }

    const PlanData& data() const { return data_; }

  private:
    const PlanData& data_;
};

void draw_axes(SvgText& svg, const PlanScale& s) {
    const bool km = s.metres() > kKilometresFrom;
    const double unit = km ? 1000.0 : 1.0;
    // metres() is the whole side, so one unit serves both axes: a square from 12000 to 37000 m
    // east is ticked at 15, 20, 25, 30 and 35 km.
    const double e0 = s.east0 / unit, n0 = s.north0 / unit, side = s.metres() / unit;
    const Ticks east = nice_ticks(e0, e0 + side, 8);
    for (double v : east.values) {
        const double px = s.x(v * unit);
        svg.add("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#ececec\"/>\n", px,
                kTop, px, kTop + kSide);
        svg.add("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%s</text>\n", px,
                kTop + kSide + 18.0, tick_label(v, east.decimals).c_str());
    }
    const Ticks north = nice_ticks(n0, n0 + side, 8);
    for (double v : north.values) {
        const double py = s.y(v * unit);
        svg.add("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#ececec\"/>\n",
                kLeft, py, kLeft + kSide, py);
        svg.add("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%s</text>\n", kLeft - 8.0,
                py + 4.0, tick_label(v, north.decimals).c_str());
    }
    const char* name = km ? "km" : "m";
    svg.add(
        "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" font-size=\"13\">east (%s)</text>\n",
        kLeft + 0.5 * kSide, kTop + kSide + 42.0, name);
    svg.add(
        "<text transform=\"translate(%.1f,%.1f) rotate(-90)\" text-anchor=\"middle\" "
        "font-size=\"13\">north (%s)</text>\n",
        30.0, kTop + 0.5 * kSide, name);
}

// Each position is its own move plus a zero-length step, so the round caps paint 2 px dots, all in
// one path element.
void draw_gps(SvgText& svg, const Plan& plan, const PlanScale& s) {
    std::string d;
    for (const auto& p : plan.data().gps) {
        const Local l = plan.local(p.lat, p.lon);
        add_point(d, 'M', s.x(l.east), s.y(l.north));
        d += "h0";  // a dot, by the round line cap
    }
    svg.add(
        "<path class=\"gps\" stroke=\"%s\" stroke-width=\"2\" stroke-opacity=\"0.7\" "
        "stroke-linecap=\"round\" d=\"",
        kGpsColour);
    // The path data goes through raw because it can run far past the 512 characters that
    // SvgText::add formats.
    svg.raw(d + "\"/>\n");
}

// A new subpath starts at the first point and at every lifted one, so the line breaks where the
// track was lifted.
std::string line_through(const Plan& plan, const PlanScale& s,
                         const std::vector<TrackPoint>& points) {
    std::string d;
    for (const auto& p : points) {
        const Local l = plan.local(p.lat, p.lon);
        add_point(d, d.empty() || p.lifted ? 'M' : 'L', s.x(l.east), s.y(l.north));
    }
    return d;
}

void draw_track(SvgText& svg, const Plan& plan, const PlanScale& s) {
    svg.add("<path class=\"track\" stroke=\"%s\" stroke-width=\"1.5\" d=\"", kTrackColour);
    svg.raw(line_through(plan, s, plan.data().track) + "\"/>\n");
}

// The raw INS track, under the others, where one is given.
void draw_ins(SvgText& svg, const Plan& plan, const PlanScale& s) {
    if (plan.data().ins.empty()) return;
    svg.add("<path class=\"ins\" stroke=\"%s\" stroke-width=\"1\" d=\"", kInsColour);
    svg.raw(line_through(plan, s, plan.data().ins) + "\"/>\n");
}

std::string clock_text(double hours) {
    // The time is rounded to whole seconds and always shown with them: 10.5 h reads 10:30:00.
    return clock_label(std::lround(hours * 3600.0), true);
}

void draw_outage(SvgText& svg, const Plan& plan, const PlanScale& s, const Outage& o) {
    std::string d;
    const auto to = [&](const Local& l) {
        add_point(d, d.empty() ? 'M' : 'L', s.x(l.east), s.y(l.north));
    };
    const auto& track = plan.data().track;
    // The stroke runs from the interpolated start position through the kept points inside the
    // outage to the interpolated end: an outage from 10.50 to 10.60 h over points at 10.52 and
    // 10.55 h gives four steps, all joined with L even across lifts.
    to(plan.track_at(o.start));
    // upper_bound skips a point exactly at the start, which track_at already placed; a point
    // exactly at the end is left out by the < test.
    auto p = std::upper_bound(track.begin(), track.end(), o.start,
                              [](double h, const TrackPoint& q) { return h < q.hours; });
    for (; p != track.end() && p->hours < o.end; ++p) to(plan.local(p->lat, p->lon));
    to(plan.track_at(o.end));
    // The title inside the group carries the outage times and missing seconds as the group's
    // tooltip text.
    svg.raw("<g class=\"outage\"><title>");
    svg.add("GPS outage %s to %s, %lld s without GPS", clock_text(o.start).c_str(),
            clock_text(o.end).c_str(), static_cast<long long>(o.missing));
    svg.add("</title><path stroke=\"%s\" stroke-width=\"4\" stroke-linecap=\"round\" d=\"",
            kOutageColour);
    svg.raw(d + "\"/></g>\n");
}

void draw_marks(SvgText& svg, const Plan& plan, const PlanScale& s) {
    const auto& first = plan.data().track.front();
    const Local start = plan.local(first.lat, first.lon);
    svg.add("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"5\" fill=\"none\" stroke=\"black\"/>\n",
            s.x(start.east), s.y(start.north));
    svg.add("<text x=\"%.1f\" y=\"%.1f\">start</text>\n", s.x(start.east) + 8.0,
            s.y(start.north) - 6.0);
    // The reference is local (0, 0), marked by a 12 px cross centred on it.
    const double x = s.x(0.0), y = s.y(0.0);
    svg.add("<path stroke=\"black\" stroke-width=\"1.5\" d=\"M%.1f %.1fh12M%.1f %.1fv12\"/>\n",
            x - 6.0, y, x, y - 6.0);
}

void draw_legend(SvgText& svg, const PlanData& data) {
    const double y = 64.0;
    svg.add(
        "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
        "stroke-width=\"2\"/>\n",
        kLeft, y - 4.0, kLeft + 28.0, y - 4.0, kTrackColour);
    svg.add("<text x=\"%.1f\" y=\"%.1f\">draped track (%lld records)</text>\n", kLeft + 34.0, y,
            static_cast<long long>(data.track_records));
    svg.add("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"2\" fill=\"%s\"/>\n", kLeft + 264.0, y - 4.0,
            kGpsColour);
    svg.add("<text x=\"%.1f\" y=\"%.1f\">GPS positions (%lld)</text>\n", kLeft + 274.0, y,
            static_cast<long long>(data.gps_records));
    std::int64_t missing = 0;
    // This sums the missing seconds; with no outages the entry reads (0, 0 s in all).
    for (const auto& o : data.outages) missing += o.missing;
    svg.add(
        "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
        "stroke-width=\"4\"/>\n",
        kLeft + 454.0, y - 4.0, kLeft + 482.0, y - 4.0, kOutageColour);
    svg.add("<text x=\"%.1f\" y=\"%.1f\">GPS outages (%zu, %lld s in all)</text>\n", kLeft + 488.0,
            y, data.outages.size(), static_cast<long long>(missing));
    svg.add(
        "<text x=\"%.1f\" y=\"%.1f\" fill=\"#555555\">+ reference point: latitude %s, longitude "
        "%s</text>\n",
        kLeft, y + 20.0, tolvek::number_text(data.ref_lat, 7).c_str(),
        tolvek::number_text(data.ref_lon, 7).c_str());
    // The INS entry appears only when an INS track is given, on the second row beneath the outage
    // entry.
    if (data.ins.empty()) return;
    svg.add(
        "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
        "stroke-width=\"2\"/>\n",
        kLeft + 454.0, y + 16.0, kLeft + 482.0, y + 16.0, kInsColour);
    svg.add("<text x=\"%.1f\" y=\"%.1f\">raw INS track</text>\n", kLeft + 488.0, y + 20.0);
}

}  // namespace

std::string render_plan(const PlanData& data, const std::string& title) {
    const Plan plan(data);
    const PlanScale s = plan.scale();
    SvgText svg;
    open_page(svg, kPageWidth, kPageHeight, title, kLeft, 32);
    draw_legend(svg, data);
    draw_axes(svg, s);
    // Paths in this group get no fill and round joins; later ones paint over earlier ones, so the
    // outages, drawn last, cover the track.
    svg.raw("<g fill=\"none\" stroke-linejoin=\"round\">\n");
    draw_ins(svg, plan, s);
    draw_gps(svg, plan, s);
    draw_track(svg, plan, s);
    for (const auto& o : data.outages) draw_outage(svg, plan, s, o);
    svg.raw("</g>\n");
    draw_marks(svg, plan, s);
    svg.add(
        "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"none\" "
        "stroke=\"black\"/>\n",
        kLeft, kTop, kSide, kSide);
    svg.raw("</svg>\n");
    return svg.text();
}

}  // namespace plot
