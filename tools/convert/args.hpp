#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tolvek/convert.hpp"

namespace convert {

// What tolvek-convert's command line asks for: one conversion.
struct Args {
    std::string input;   // file name, "-" for standard input
    std::string output;  // file name; empty for standard output
    tolvek::ConvertOptions options;
    // The date as a GPS week and day (they set options.read.date), or the
    // track file whose first record dates the input (set by the caller).
    std::optional<long> gps_week, gps_day;
    std::string date_from;
};

struct ParsedArgs {
    Args args;
    std::string error;  // empty when the arguments are usable
};

ParsedArgs parse_args(std::span<const std::string_view> args);

// The text of --help.
std::string usage();

// A message of the library that begins with the reading option `parameter`
// (e.g. "min_quality: ..."), with the option as tolvek-convert spells it in
// its place ("--min-quality: ..."); other messages as they are.
std::string with_option(const std::string& parameter, const std::string& message);

}  // namespace convert
