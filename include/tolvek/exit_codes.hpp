#pragma once

#include "tolvek/messages.hpp"

namespace tolvek {

// The exit codes of tolvek's programs, one per kind of failure: the same for
// tolvek and every helper program, and for a program of one's own that
// wishes to end as they do.
inline constexpr int exit_ok = 0;
inline constexpr int exit_usage = 2;        // a mistake in the options; nothing was touched
inline constexpr int exit_format = 3;       // an option contradicts the file, or no format fits
inline constexpr int exit_bad_value = 4;    // a value that cannot be read, or no usable record
inline constexpr int exit_implausible = 5;  // tracks that cannot give a sound result
inline constexpr int exit_missing = 8;      // an input file missing, a directory, or no name
inline constexpr int exit_file = 12;        // a file cannot be opened, read or written
inline constexpr int exit_capacity = 16;    // the window holds more grid points than a run takes

// The exit code a program ends with on a tolvek::Error of kind `kind`.
constexpr int exit_code(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::usage:
            return exit_usage;
        case ErrorKind::missing_file:
            return exit_missing;
        case ErrorKind::format:
            return exit_format;
        case ErrorKind::bad_value:
            return exit_bad_value;
        case ErrorKind::implausible:
            return exit_implausible;
        case ErrorKind::capacity:
            return exit_capacity;
        case ErrorKind::io:
            break;
    }
    return exit_file;
}

}  // namespace tolvek
