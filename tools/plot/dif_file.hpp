#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace plot {

// The north, east and up differences of a tolvek.dif file, one entry per line.
// A value whose field is not a number (asterisks when it was too wide) is NaN.
struct DifSeries {
    std::vector<double> hours;                  // decimal hours, one second apart
    std::array<std::vector<double>, 3> values;  // north, east, up, metres INS minus GPS
};

// What is wrong with one line of a difference file ("is 70 characters long"),
// or nullptr for a line tolvek could have written: 47 columns holding a time of
// seven decimals and three differences of three decimals (or asterisks).
const char* dif_line_fault(std::string_view line);

// Reads a whole difference file. Anything else (tolvek.pos, a track file, a
// difference file cut or edited out of its one-second steps) is refused with a
// std::runtime_error of one line naming the file, the line and what was expected;
// a file that cannot be read throws tolvek::RunFailure.
DifSeries read_dif(const std::string& path);

}  // namespace plot
