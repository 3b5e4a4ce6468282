#pragma once

#include "text/failure.hpp"

namespace tolvek::formats {

// Exit codes of tolvek-convert; 8 and 12 mean what they mean for tolvek.
inline constexpr int exit_usage = 2;          // a usage mistake on the command line
inline constexpr int exit_contradiction = 3;  // an option contradicts the file, or no format fits
inline constexpr int exit_nothing = 4;        // no usable record in the input
using tolvek::exit_file;
using tolvek::exit_missing;
using tolvek::RunFailure;

}  // namespace tolvek::formats
