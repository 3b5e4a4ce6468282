#pragma once

#include <array>
#include <string>
#include <vector>

namespace plot {

// The north, east and up differences of a tolvek.dif file, one entry per line.
// A value whose field is not a number (asterisks when it was too wide) is NaN.
struct DifSeries {
    std::vector<double> hours;                  // decimal hours, one second apart
    std::array<std::vector<double>, 3> values;  // north, east, up, metres INS minus GPS
};

// Reads a whole difference file ("-": standard input) in the library's layout
// of its lines. Anything else (tolvek.pos, a track file, a difference file cut
// or edited out of its one-second steps) is refused with a tolvek::Error (exit
// 4) of one line naming the file, the line and what was expected; a file that
// cannot be read throws tolvek::RunFailure.
DifSeries read_dif(const std::string& path);

}  // namespace plot
