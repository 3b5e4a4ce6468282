#pragma once

#include <string>

#include "tolvek/drape.hpp"
#include "tolvek/export.hpp"

namespace tolvek {

// Reads tolvek.dif, the differences tolvek writes ("-" for standard input):
// time (decimal hours, one second apart) and the smoothed north, east and up
// differences (metres, INS minus GPS), one entry a line; a value whose field
// holds asterisks (too wide for it) is NaN. The raw and filled columns, which
// the file does not hold, stay empty. Anything else (tolvek.pos, a track
// file, a difference file cut or edited out of its one-second steps) is
// refused with an Error (exit_bad_value) of one line naming the file, the
// line and what was expected; a file that cannot be opened gives exit_missing
// or exit_file.
TOLVEK_API Differences read_dif(const std::string& path);

}  // namespace tolvek
