#pragma once

#include <string>

#include "report/plot/plan_data.hpp"

namespace plot {

// A self-contained SVG plan view: the draped track and the GPS positions in
// metres east and north of the reference point (kilometres when the area is
// wider than 20 km), one scale on both axes, the track drawn red where GPS
// was out. Lengths are tolvek's: 111120 m to a degree, east scaled by the
// cosine of the reference latitude.
std::string render_plan(const PlanData& plan, const std::string& title);

}  // namespace plot
