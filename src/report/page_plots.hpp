#pragma once

#include <string>

#include "report/plot/plan_data.hpp"
#include "tolvek/drape.hpp"

namespace tolvek::report {

// The differences of a run as tolvek.dif holds them (time in decimal hours
// of the INS track's day): the smoothed ones, or the raw, gap-filled ones.
Differences in_hours(const Differences& d, bool raw);

// The pictures of the page, drawn as tolvek-plot draws them; each is thinned
// to what a screen shows, however long the run.
// The smoothed and raw differences, what the smoothing removed, and the
// stretches without GPS shaded.
std::string differences_plot(const Differences& d);
// The correction applied to the INS records, draped minus INS: the smoothed
// differences with the opposite sign (no height correction with keep_height).
std::string correction_plot(const Differences& d, bool keep_height);
// The plan view of the draped track and GPS, with the raw INS track made
// from the draped one and the smoothed differences.
std::string plan_plot(plot::PlanData plan, const Differences& d, const std::string& title);

}  // namespace tolvek::report
