#pragma once

#include "api/run.hpp"
#include "tolvek/drape.hpp"

namespace tolvek {

// The run plan of the options, each checked against its range (a usage
// failure naming it). The window stays in seconds until the INS track's
// day is known.
RunPlan drape_plan(const DrapeOptions& o);

// A window bound of `seconds` in decimal hours of the day that starts at
// `day_start` (s): the hours of tolvek's INS layout (10 decimals) when they
// give the seconds back exactly, as seconds made from decimal hours do, so
// that a window typed in hours is the one typed; else the seconds divided as
// a clock time's are (10:10 is 36600 s / 3600).
double bound_hours(double seconds, double day_start);

// The window in decimal hours of the INS track's day, which starts at
// `ins_day_start` (s) on its scale: a window given on that scale (from the
// day's start on) counts from there, one given in seconds of the day (before
// it) from 0. Returns the day start the window counts from.
double set_window(Params& p, const Window& w, double ins_day_start);

// GPS - UTC, s, that tells a time offset of UTC times: the reading's
// leap_seconds when given, else those of its date when given, else `known`.
int leap_seconds_of(const ReadOptions& r, int known);

}  // namespace tolvek
