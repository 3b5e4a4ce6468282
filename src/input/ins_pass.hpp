#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "grid/grid.hpp"
#include "grid/params.hpp"
#include "input/ins_buffer.hpp"
#include "input/track_sources.hpp"
#include "text/console.hpp"

namespace tolvek {

// Indices of the INS rows of the window, in their order.
using WindowRows = std::vector<std::size_t, LargeAllocator<std::size_t>>;

// Reads the whole INS track: forms the INS-minus-GPS differences at the grid
// points that record pairs newly enclose, with p.lever_arm after moving each
// GPS fix to the INS point (refused for a track without attitude). Each
// record of the window goes to the buffer (text) or its row to `rows`
// (columns), for the draped output. Returns the number of records of the
// window.
std::int64_t ins_pass(TextIns& in, const Params& p, Grid& g, InsBuffer& buffer, Console& con);
std::int64_t ins_pass(FormatIns& in, const Params& p, Grid& g, InsBuffer& buffer, Console& con);
std::int64_t ins_pass(SpooledIns& in, const Params& p, Grid& g, InsBuffer& buffer, Console& con);
std::int64_t ins_pass(ColumnIns& in, const Params& p, Grid& g, WindowRows& rows, Console& con);

// The record that the draped output takes from an INS record: its height
// after the insalth choice.
inline Insrec window_record(const InsValues& r, bool insalth) {
    return {r.time, r.lat, r.lon, insalth ? r.alt : r.h, r.a1, r.a2, r.a3};
}

}  // namespace tolvek
