/*
 * Draws differences against time as SVG panels stacked over one time axis. panels() makes north,
 * east and up panels from every curve, plus a fourth panel of the removed differences when one is
 * given. render_svg grows the page height with the panel count, fits one time scale to all curves,
 * and draws each panel with its own padded value scale, clip region, outage shading and grid; only
 * the last panel labels its time ticks. The curve index picks colour and width in both the panels
 * and the legend, so the two stay matched.
 */
#include "report/plot/svg_plot.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "report/plot/path_data.hpp"
#include "report/plot/svg_text.hpp"
#include "report/plot/ticks.hpp"
#include "tolvek/markup.hpp"

namespace plot {

namespace {

constexpr double kWidth = 1100.0;
constexpr double kLeft = 90.0;
constexpr double kRight = 30.0;
constexpr double kTop = 80.0;
constexpr double kBottom = 55.0;
constexpr double kPanelGap = 22.0;
// Three panels fill a 900-pixel page; a fourth makes the page taller.
constexpr double kPanelHeight = (900.0 - kTop - kBottom - 2.0 * kPanelGap) / 3.0;
constexpr std::array<const char*, 3> kPanelNames = {"north (m)", "east (m)", "up (m)"};
constexpr std::array<const char*, 3> kColours = {"#1f4e9c", "#f08c2e", "#8a8a8a"};
constexpr std::array<double, 3> kLineWidths = {1.6, 1.0, 1.0};
constexpr const char* kOutageFill = "#d9d9d9";
// The removed panel holds all three components, each in its own colour.
constexpr std::array<const char*, 3> kComponentNames = {"north", "east", "up"};
constexpr std::array<const char*, 3> kComponentColours = {"#1b7837", "#762a83", "#b35806"};

// A Range starts empty, with low above high; include() skips NaN and infinities, so the first
// finite value sets both ends.
struct Range {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void include(double v) {
        if (std::isfinite(v)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    // A little room above and below the data; an empty or flat range still gets a span.
    Range padded() const {
        // This catches the empty range, where low is still +inf.
        if (!(high >= low)) return {-1.0, 1.0};
        if (high == low) return {low - 1.0, high + 1.0};
        // Example: data from 2 to 12 pads by 0.5, to 1.5 and 12.5.
        const double pad = 0.05 * (high - low);
        return {low - pad, high + pad};
    }
};

// One curve of a panel: a component of a series.
struct Line {
    const tolvek::Differences* series;
    int component;
    const char* colour;
    double width;
};

struct Panel {
    const char* name;
    std::vector<Line> lines;  // drawn in this order, the last on top
    bool keyed = false;       // names the components by colour inside the panel
};

Range time_range(const PlotContent& content) {
    Range r;
    for (const auto& c : content.curves)
        for (double h : c.series->time) r.include(h);
    // Time is padded only when empty or flat, so a real span fills the panel width edge to edge.
    return r.high > r.low ? r : r.padded();
}

Range value_range(const Panel& panel) {
    Range r;
    for (const auto& line : panel.lines)
        for (double v : component(*line.series, line.component)) r.include(v);
    return r.padded();
}

// Curves past the third share the last colour and width.
const char* colour(std::size_t index) {
    return kColours[std::min(index, kColours.size() - 1)];
}
double line_width(std::size_t index) {
    return kLineWidths[std::min(index, kLineWidths.size() - 1)];
}

std::vector<Panel> panels(const PlotContent& content) {
    std::vector<Panel> out;
    for (int component = 0; component < 3; ++component) {
        Panel p{kPanelNames[component], {}};
        // Curves are pushed from last to first, so the first curve is drawn last and lies on top.
        for (std::size_t k = content.curves.size(); k-- > 0;)
            p.lines.push_back({content.curves[k].series, component, colour(k), line_width(k)});
        out.push_back(p);
    }
    if (content.removed != nullptr) {
        Panel p{"removed by smoothing (m)", {}, true};
        // Components are pushed up, east, north, so north lies on top.
        for (int component = 3; component-- > 0;)
            p.lines.push_back({content.removed, component, kComponentColours[component], 1.0});
        out.push_back(p);
    }
    return out;
}

void draw_outages(SvgText& svg, const PlotContent& content, const Scale& x, double top) {
    for (const auto& o : content.outages) {
        // Each outage is clipped to the plot width and skipped when it lies wholly outside it or
        // has no width.
        const double x0 = std::max(x.pixel_low, x(o.start));
        const double x1 = std::min(x.pixel_high, x(o.end));
        if (x1 > x0)
            svg.add("<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"%s\"/>\n",
                    x0, top, x1 - x0, kPanelHeight, kOutageFill);
    }
}

void draw_y_axis(SvgText& svg, const Scale& y, const char* name, double top) {
    const Ticks ticks = nice_ticks(y.data_low, y.data_high, 5);
    for (double v : ticks.values) {
        const double py = y(v);
        // A tick within 1e-12 of zero is drawn as a darker dashed zero line across the panel.
        const bool zero = std::fabs(v) < 1e-12;
        svg.add("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\"%s/>\n", kLeft,
                py, kWidth - kRight, py, zero ? "#777777" : "#ececec",
                zero ? " stroke-dasharray=\"4 3\"" : "");
        svg.add("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"black\"/>\n",
                kLeft - 5.0, py, kLeft, py);
        svg.add("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%s</text>\n", kLeft - 8.0,
                py + 4.0, tick_label(v, ticks.decimals).c_str());
    }
    svg.add(
        "<text transform=\"translate(%.1f,%.1f) rotate(-90)\" text-anchor=\"middle\" "
        "font-size=\"13\">%s</text>\n",
        22.0, top + 0.5 * kPanelHeight, name);
}

void draw_x_ticks(SvgText& svg, const Scale& x, double bottom, bool labelled, bool clock) {
    const TimeTicks ticks = time_ticks(x.data_low, x.data_high, 8, clock);
    for (std::size_t k = 0; k < ticks.hours.size(); ++k) {
        const double px = x(ticks.hours[k]);
        svg.add("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"black\"/>\n", px,
                bottom, px, bottom + 5.0);
        if (labelled)
            svg.add("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%s</text>\n", px,
                    bottom + 19.0, ticks.labels[k].c_str());
    }
}

// This is used only in the keyed removed panel, which names its three components in their colours,
// 55 px apart along the top.
void draw_key(SvgText& svg, double top) {
    double px = kLeft + 10.0;
    for (std::size_t k = 0; k < kComponentNames.size(); ++k) {
        svg.add("<text x=\"%.1f\" y=\"%.1f\" fill=\"%s\" font-weight=\"bold\">%s</text>\n", px,
                top + 16.0, kComponentColours[k], kComponentNames[k]);
        px += 55.0;
    }
}

void draw_panel(SvgText& svg, const Panel& panel, int index, bool last, const Scale& x,
                const PlotContent& content) {
    // Panels stack downward one height plus gap apart: with 721 / 3 ≈ 240.3 px panels, the second
    // starts at 342.3 px.
    const double top = kTop + index * (kPanelHeight + kPanelGap);
    const double bottom = top + kPanelHeight;
    const Range values = value_range(panel);
    const Scale y{values.low, values.high, bottom, top};
    svg.add("<g class=\"panel\" id=\"panel-%d\">\n", index + 1);
    // Clip ids are numbered by panel, so each panel's lines are cut at its own frame and no id
    // repeats within the page.
    svg.add(
        "<clipPath id=\"clip-%d\"><rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" "
        "height=\"%.1f\"/></clipPath>\n",
        index + 1, kLeft, top, kWidth - kLeft - kRight, kPanelHeight);
    // Outage shading and grid come before the lines so both stay underneath them.
    draw_outages(svg, content, x, top);
    draw_y_axis(svg, y, panel.name, top);
    svg.add("<g clip-path=\"url(#clip-%d)\" fill=\"none\" stroke-linejoin=\"round\">\n", index + 1);
    for (const auto& line : panel.lines) {
        svg.add("<path stroke=\"%s\" stroke-width=\"%.1f\" d=\"", line.colour, line.width);
        svg.raw(path_data(*line.series, line.component, x, y));
        svg.raw("\"/>\n");
    }
    svg.raw("</g>\n");
    if (panel.keyed) draw_key(svg, top);
    svg.add(
        "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"none\" "
        "stroke=\"black\"/>\n",
        kLeft, top, kWidth - kLeft - kRight, kPanelHeight);
    // Only the last panel labels its ticks; the others get bare tick marks at the same times.
    draw_x_ticks(svg, x, bottom, last, content.clock);
    svg.raw("</g>\n");
}

void draw_legend(SvgText& svg, const PlotContent& content) {
    double px = kLeft;
    const double py = 56.0;
    for (std::size_t k = 0; k < content.curves.size(); ++k) {
        svg.add(
            "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
            "stroke-width=\"%.1f\"/>\n",
            px, py - 4.0, px + 28.0, py - 4.0, colour(k), line_width(k) + 1.0);
        svg.add("<text x=\"%.1f\" y=\"%.1f\">", px + 34.0, py);
        svg.raw(tolvek::xml_text(content.curves[k].label) + "</text>\n");
        // Entries advance by an estimated 7 px per label character plus 60 px for swatch and
        // spacing.
        px += 60.0 + 7.0 * static_cast<double>(content.curves[k].label.size());
    }
    if (content.outages.empty()) return;
    svg.add(
        "<rect x=\"%.1f\" y=\"%.1f\" width=\"28\" height=\"12\" fill=\"%s\" stroke=\"#999999\"/>\n",
        px, py - 10.0, kOutageFill);
    svg.add("<text x=\"%.1f\" y=\"%.1f\">GPS outage (differences bridged)</text>\n", px + 34.0, py);
}

}  // namespace

std::string render_svg(const PlotContent& content) {
    const auto all = panels(content);
    const auto count = static_cast<double>(all.size());
    // Three panels give 80 + 721 + 44 + 55 = 900 px; the removed panel adds 240.3 + 22, about 1162
    // px in all.
    const double height = kTop + count * kPanelHeight + (count - 1.0) * kPanelGap + kBottom;
    SvgText svg;
    open_page(svg, kWidth, height, content.title, kLeft, 28);
    draw_legend(svg, content);
    const Range t = time_range(content);
    // One time scale serves every panel, so their ticks and outage shading line up vertically.
    const Scale x{t.low, t.high, kLeft, kWidth - kRight};
    for (std::size_t k = 0; k < all.size(); ++k)
        draw_panel(svg, all[k], static_cast<int>(k), k + 1 == all.size(), x, content);
    svg.add("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" font-size=\"13\">%s</text>\n",
            0.5 * (kLeft + kWidth - kRight), height - 12.0,
            content.clock ? "time (hh:mm)" : "time (decimal hours)");
    svg.raw("</svg>\n");
    return svg.text();
}

}  // namespace plot
