#pragma once

#include "tolvek/messages.hpp"

namespace tools {

// The exit codes of the programs, one per kind of failure; the same for
// tolvek and every helper program.
inline constexpr int exit_usage = 2;        // a mistake in the options; nothing was touched
inline constexpr int exit_format = 3;       // an option contradicts the file, or no format fits
inline constexpr int exit_bad_value = 4;    // a value that cannot be read, or no usable record
inline constexpr int exit_implausible = 5;  // tracks that cannot give a sound result
inline constexpr int exit_missing = 8;      // an input file missing, a directory, or no name
inline constexpr int exit_file = 12;        // a file cannot be opened, read or written
inline constexpr int exit_capacity = 16;    // the window holds more grid points than a run takes

// The exit code a program ends with on a tolvek::Error of kind `kind`.
constexpr int exit_code(tolvek::ErrorKind kind) {
    switch (kind) {
        case tolvek::ErrorKind::usage:
            return exit_usage;
        case tolvek::ErrorKind::missing_file:
            return exit_missing;
        case tolvek::ErrorKind::format:
            return exit_format;
        case tolvek::ErrorKind::bad_value:
            return exit_bad_value;
        case tolvek::ErrorKind::implausible:
            return exit_implausible;
        case tolvek::ErrorKind::capacity:
            return exit_capacity;
        case tolvek::ErrorKind::io:
            break;
    }
    return exit_file;
}

}  // namespace tools
