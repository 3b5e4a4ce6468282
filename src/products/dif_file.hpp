#pragma once

#include "grid/grid.hpp"
#include "text/console.hpp"
#include "text/fixed_form.hpp"
#include "text/output_file.hpp"
#include "tolvek/drape.hpp"

namespace tolvek {

// The largest horizontal INS-GPS separation (metres) and when it first occurs
// (hours since t0).
struct DriftReport {
    double posmax = 0.0;   // metres, >= 0
    double tposmax = 0.0;  // hours since t0, >= 0; 0 leaves the report out
};

// The grid seconds of the asked window that have no INS-GPS difference, into
// d.filled; taken before the gaps are filled.
void note_gaps(const Grid& g, Differences& d);
// The gap-filled differences before smoothing, metres, into d.raw_*.
void take_raw(const Grid& g, Differences& d);
// The (smoothed) differences of the asked window in metres north, east and
// up, with their times (seconds from d.day_start), into d; and the largest
// horizontal separation there, its time counted from the asked window's start.
DriftReport take_differences(const Grid& g, Differences& d);

// tolvek.dif: one line per grid second of the asked window (decimal hours;
// metres north, east, up), from the grid's (smoothed) differences, or from
// differences in memory.
void write_dif_file(const Grid& g, OutputFile& out);
void write_dif_file(const Differences& d, OutputFile& out);

// The fields of a tolvek.dif line: time (decimal hours) and the north, east
// and up differences (metres); 47 characters and CR LF in all.
namespace dif_line {
inline constexpr FixedField time{0, 11, 7};
inline constexpr FixedField north{11, 12, 3};
inline constexpr FixedField east{23, 12, 3};
inline constexpr FixedField up{35, 12, 3};
inline constexpr std::size_t width = 47;  // characters before the line end
}  // namespace dif_line

// The closing report line, written only when the maximum lies after t0.
void report_drift(const DriftReport& r, Console& con);
// The drift rate of the report line, nautical miles per hour.
double drift_rate(const DriftReport& r);

}  // namespace tolvek
