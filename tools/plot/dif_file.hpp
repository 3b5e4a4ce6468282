#pragma once

#include <string>
#include <vector>

#include "tolvek/drape.hpp"

namespace plot {

// The differences of a tolvek.dif file are the library's tolvek::Differences:
// time (decimal hours, one second apart) and the north, east and up
// differences (metres INS minus GPS), one entry per line; a value whose field
// is not a number (asterisks when it was too wide) is NaN. The raw and filled
// columns, which the file does not hold, stay empty.

// Component k of the differences: 0 north, 1 east, 2 up.
const std::vector<double>& component(const tolvek::Differences& d, int k);
std::vector<double>& component(tolvek::Differences& d, int k);

// Reads a whole difference file ("-": standard input) in the library's layout
// of its lines. Anything else (tolvek.pos, a track file, a difference file cut
// or edited out of its one-second steps) is refused with a tolvek::Error (exit
// 4) of one line naming the file, the line and what was expected; a file that
// cannot be read throws tolvek::RunFailure.
tolvek::Differences read_dif(const std::string& path);

}  // namespace plot
