#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tolvek/exit_codes.hpp"

namespace tools {

// How a helper program presents itself on the command line.
struct Program {
    std::string_view name;   // the program's name, as typed
    std::string_view usage;  // the text of --help, ending in a line end
};

// Answers -h, --help and --version given alone: the usage, or one line with
// the name and the version, on standard output, and exit code 0. With other
// words beside it (--version extra) it is a usage mistake, reported as by
// usage_mistake(). Returns the exit code, or nothing when no word asks for
// either.
std::optional<int> answer_help_or_version(const Program& program,
                                          std::span<const std::string_view> words);

// Reports a mistake on the command line on standard error, as the one line
// "NAME: MISTAKE; see NAME --help" with control bytes shown as \xNN, and
// returns exit_usage.
int usage_mistake(const Program& program, std::string_view mistake);

// What a word is when no option takes it: "unknown option --x" when it looks
// like an option, otherwise "unexpected argument x".
std::string not_an_option(std::string_view word);

}  // namespace tools
