#pragma once

#include "grid/grid.hpp"
#include "text/console.hpp"
#include "text/output_file.hpp"

namespace tolvek {

// The largest horizontal INS-GPS separation (metres) and when it first occurs
// (hours since t0).
struct DriftReport {
    double posmax = 0.0;   // metres, >= 0
    double tposmax = 0.0;  // hours since t0, >= 0; 0 leaves the report out
};

// Writes one line per grid point of the asked window to the difference file
// (metres north, east, up) and finds the largest horizontal separation there,
// its time counted from the asked window's start.
DriftReport write_dif_file(const Grid& g, OutputFile& out);

// The closing report line, written only when the maximum lies after t0.
void report_drift(const DriftReport& r, Console& con);

}  // namespace tolvek
