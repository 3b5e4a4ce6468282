#pragma once

#include <new>
#include <string>
#include <vector>

#include "tolvek/exit_codes.hpp"
#include "tolvek/messages.hpp"

namespace tolvek {

// The codes a failure carries inside the library are the programs' exit
// codes (tolvek/exit_codes.hpp), one per kind of failure.
inline constexpr int exit_contradiction = exit_format;  // an option contradicts the file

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

// The kind of failure an exit code stands for (io for a code of none above).
ErrorKind error_kind(int code);

// The failure as the library's callers get it.
Error as_error(const RunFailure& f);

// The one way from the library's internal failures to its public Error:
// runs `body` and turns a RunFailure, or memory that ran out, into an Error.
template <class Body>
auto with_errors(Body&& body) {
    try {
        return body();
    } catch (const RunFailure& f) {
        throw as_error(f);
    } catch (const std::bad_alloc&) {
        throw Error(ErrorKind::io, "out of memory");
    }
}

}  // namespace tolvek
