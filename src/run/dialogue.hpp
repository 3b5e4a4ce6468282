#pragma once

#include <string>

#include "grid/params.hpp"
#include "text/free_reader.hpp"
#include "text/warnings.hpp"

namespace tolvek {

inline constexpr std::size_t name_width = 72;

// Reads the two file-name lines and the six values from the console input;
// converts tshift to hours. Ends the run on a bad value or early end of input.
// A name line cut to its first name_width characters leaves a warning in `held`.
Params read_dialogue(FreeReader& console_in, HeldWarnings& held);

// A file name from its 72-character line: trailing blanks dropped, leading kept.
std::string file_name(const char* line, std::size_t width);

}  // namespace tolvek
