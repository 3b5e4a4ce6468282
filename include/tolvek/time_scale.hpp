#pragma once

#include <vector>

#include "tolvek/export.hpp"
#include "tolvek/tracks.hpp"

namespace tolvek {

// The times of a GPS track (seconds) on the INS time scale, decimal hours, as
// a run takes them: the whole GPS days of the track's first record removed
// (truncated, so a flight past midnight goes on counting from the day it
// started in), then the time shift `tshift_hours` subtracted.
TOLVEK_API std::vector<double> gps_hours(const GpsTrack& gps, double tshift_hours);

}  // namespace tolvek
