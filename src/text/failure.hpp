#pragma once

#include <string>
#include <vector>

#include "tolvek/messages.hpp"

namespace tolvek {

// Exit codes of the programs, one per kind of failure; a RunFailure carries
// the one its failure gives.
inline constexpr int exit_ok = 0;
inline constexpr int exit_usage = 2;          // a mistake in the options; nothing was touched
inline constexpr int exit_contradiction = 3;  // an option contradicts the file, or no format fits
inline constexpr int exit_bad_value = 4;      // a value that cannot be read, or no usable record
inline constexpr int exit_implausible = 5;    // tracks that cannot give a sound result (no common
                                              // time, values out of range, differences too large)
inline constexpr int exit_missing = 8;        // an input file missing, a directory, or no name
inline constexpr int exit_file = 12;          // a file cannot be opened, read or written
inline constexpr int exit_capacity = 16;      // the window holds more grid points than a run takes

// A fatal condition: it unwinds to the driver, which reports `message` on
// standard error, closes the files as at a normal end and exits with `code`.
struct RunFailure {
    int code;
    std::string message;
    // Warnings the run gave before it failed, each one line without the
    // program's name; they are shown before the failure.
    std::vector<std::string> warnings = {};
};

// The kind of failure an exit code stands for (io for a code of none above).
ErrorKind error_kind(int code);

// The failure as the library's callers get it.
Error as_error(const RunFailure& f);

}  // namespace tolvek
