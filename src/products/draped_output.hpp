#pragma once

#include <cstddef>
#include <vector>

#include "grid/grid.hpp"
#include "input/ins_buffer.hpp"
#include "input/ins_pass.hpp"
#include "products/quality.hpp"
#include "text/draped_layout.hpp"
#include "text/fixed_form.hpp"
#include "text/output_file.hpp"
#include "tolvek/tracks.hpp"

namespace tolvek {

// Each INS record of the window with the smoothed differences, interpolated
// to its time, subtracted from its position: from the INS buffer (read from
// its start) into tolvek.pos, or from the kept rows of INS columns (heights
// after the insalth choice) into a track in memory, each with its time as the
// columns give it. With keep_height the heights stay the INS heights.
void write_draped(const Grid& g, InsBuffer& buffer, bool keep_height, OutputFile& out);
// The same, and the quality of each record into `quality` as its line of
// tolvek.pos is written: the buffer is read once.
void write_draped(const Grid& g, InsBuffer& buffer, bool keep_height, OutputFile& out,
                  const QualityBasis& b, OutputFile& quality);
void take_draped(const Grid& g, const ColumnIns& ins, const WindowRows& rows, bool insalth,
                 bool keep_height, DrapedTrack& out);

// tolvek.pos of a draped track in memory (times in seconds from its day_start).
void write_draped(const DrapedTrack& draped, OutputFile& out);

}  // namespace tolvek
