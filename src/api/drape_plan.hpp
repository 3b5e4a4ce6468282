#pragma once

#include "api/run.hpp"
#include "tolvek/drape.hpp"

namespace tolvek {

// The run plan of the options, each checked against its range (a usage
// failure naming it). The window stays in seconds until the INS track's
// day is known.
RunPlan drape_plan(const DrapeOptions& o);

// The window in decimal hours of the INS track's day, which starts at
// `ins_day_start` (s) on its scale: a window given on that scale (from the
// day's start on) counts from there, one given in seconds of the day (before
// it) from 0. Returns the day start the window counts from.
double set_window(Params& p, const Window& w, double ins_day_start);

}  // namespace tolvek
