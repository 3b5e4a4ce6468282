#pragma once

#include <string>

#include "text/free_reader.hpp"
#include "text/warnings.hpp"
#include "tolvek/dialogue.hpp"

namespace tolvek {

inline constexpr std::size_t name_width = 72;

// Reads the two file-name lines and the six values from a dialogue's input.
// Throws RunFailure on a bad value or early end of input. A name line cut to
// its first name_width characters leaves a warning in `held`.
Dialogue read_dialogue(FreeReader& in, HeldWarnings& held);

// A file name from its 72-character line: trailing blanks dropped, leading kept.
std::string file_name(const char* line, std::size_t width);

}  // namespace tolvek
