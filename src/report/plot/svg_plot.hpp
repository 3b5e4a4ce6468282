#pragma once

#include <string>
#include <vector>

#include "report/plot/dif_file.hpp"
#include "report/plot/gaps.hpp"

namespace plot {

struct Curve {
    const tolvek::Differences* series = nullptr;
    std::string label;
};

struct PlotContent {
    std::string title;
    std::vector<Curve> curves;  // the first is drawn on top of the others
    // Raw minus smoothed differences, drawn in a fourth panel; none when null.
    const tolvek::Differences* removed = nullptr;
    std::vector<Interval> outages;  // shaded in every panel
    bool clock = false;             // time axis labelled hh:mm rather than decimal hours
};

// A self-contained SVG document: north, east and up panels stacked over one
// time axis, and below them the panel of what the smoothing removed if given.
std::string render_svg(const PlotContent& content);

}  // namespace plot
