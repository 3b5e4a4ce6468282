#pragma once

#include <string_view>

namespace tolvek {

// The text of tolvek --help: both ways to run, every option, where the
// outputs go and the exit codes.
std::string_view usage_text();

// The one line of tolvek --version.
std::string_view version_line();

// Where a usage mistake points, after naming the mistake on the same line.
inline constexpr std::string_view see_help = "see tolvek --help";

// The hint for someone at a terminal who started tolvek without arguments.
std::string_view terminal_hint();

}  // namespace tolvek
