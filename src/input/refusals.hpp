#pragma once

#include <cstdint>
#include <string>

#include "formats/records.hpp"
#include "grid/grid.hpp"
#include "grid/params.hpp"
#include "input/values.hpp"

namespace tolvek {

// Refusals of the command line and the library (Params::strict): each ends
// the run with exit_implausible and one line that names the cause and what to
// check, before any output is written.

// A GPS or INS record whose values lie outside their column's range: a
// latitude beyond 90 degrees, a longitude beyond [-180, 360], an INS time
// beyond 1000 hours (a week number or seconds in the hours' column).
void check_record(const formats::GpsFix& r, const std::string& file, const char* unit, long line);
void check_record(const InsValues& r, const std::string& file, const char* unit, long line);

// At the end of the INS pass: no INS record in the window; `first` and
// `last` are the times of the file's first and last records, hours.
void check_window_records(const Params& p, std::int64_t ins_in_window, double first, double last,
                          const std::string& ins_file);

// After both passes: a GPS track without a record, a window where the tracks
// have no time in common, and INS-GPS differences beyond p.max_difference
// metres.
void check_passes(const Params& p, const Grid& g, std::int64_t gps_records,
                  const std::string& gps_file);

}  // namespace tolvek
