#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "grid/grid.hpp"
#include "input/ins_buffer.hpp"
#include "input/values.hpp"
#include "text/fixed_form.hpp"
#include "text/output_file.hpp"
#include "tolvek/tracks.hpp"

namespace tolvek {

// Each INS record of the window with the smoothed differences, interpolated
// to its time, subtracted from its position: from the INS buffer (read from
// its start) into tolvek.pos, or from the kept rows of INS columns (heights
// after the insalth choice) into a track in memory.
void write_draped(const Grid& g, InsBuffer& buffer, OutputFile& out);
void take_draped(const Grid& g, const InsColumns& ins, const std::vector<std::size_t>& rows,
                 bool insalth, DrapedTrack& out);

// tolvek.pos of a draped track in memory.
void write_draped(const DrapedTrack& draped, OutputFile& out);

// The fields of a tolvek.pos line, after a blank: time (decimal hours),
// latitude and longitude (degrees), height (metres) and the three values
// passed through; 70 characters and CR LF in all.
namespace draped_line {
inline constexpr FixedField time{1, 10, 7};
inline constexpr FixedField lat{11, 12, 7};
inline constexpr FixedField lon{23, 13, 7};
inline constexpr FixedField height{36, 9, 2};
inline constexpr FixedField a1{45, 8, 3};
inline constexpr FixedField a2{53, 8, 3};
inline constexpr FixedField a3{61, 9, 3};
inline constexpr std::size_t width = 70;  // characters before the line end
}  // namespace draped_line

// Reads back the time and position of a tolvek.pos line into `r` (its other
// values are left as they are). False when the line is shorter than these
// fields or one of them holds no number (the asterisks of a value too wide
// for its field).
bool read_draped_position(std::string_view line, InsValues& r);

}  // namespace tolvek
