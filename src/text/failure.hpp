#pragma once

#include <string>
#include <vector>

#include "tolvek/messages.hpp"

namespace tolvek {

// The exit codes, one per kind of failure, are the public ones of
// tolvek/messages.hpp.

// A fatal condition: it unwinds to the driver, which reports `message` on
// standard error, closes the files as at a normal end and exits with `code`.
struct RunFailure {
    int code;
    std::string message;
    // Warnings the run gave before it failed, each one line without the
    // program's name; they are shown before the failure.
    std::vector<std::string> warnings = {};
    // The reading option the failure is about (e.g. "columns", "min_quality"),
    // when `message` begins with it; empty for others. A program puts its own
    // spelling of the option in its place.
    std::string parameter = {};
};

}  // namespace tolvek
