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

// What `step` returns; its RunFailure as the library's public failure, an
// Error with the same code and message.
template <class Step>
auto as_public_failure(Step&& step) {
    try {
        return step();
    } catch (const RunFailure& f) {
        throw Error(f.code, f.message);
    }
}

}  // namespace tolvek
