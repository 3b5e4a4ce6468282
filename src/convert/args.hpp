#pragma once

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
};

struct ParsedArgs {
    Args args;
    std::string error;  // empty when the arguments are usable
};

ParsedArgs parse_args(std::span<const std::string_view> args);

// The text of --help.
std::string usage();

}  // namespace convert
