#pragma once

#include <span>
#include <string>

#include "grid/params.hpp"
#include "tolvek/drape.hpp"
#include "tolvek/read.hpp"

namespace tolvek {

// INS-GPS differences beyond this many metres end a run from the command line
// (--max-difference): no INS drifts that far in a survey flight.
inline constexpr double default_max_difference = 5000.0;

// What the command line asks for.
enum class Action {
    dialogue,  // no arguments: the run parameters come from standard input
    help,      // -h, --help
    version,   // --version
    run,       // --ins, --gps, --tau and the other options
};

// For Action::run: the library's drape of two files, as the options ask.
struct CommandLine {
    Action action = Action::dialogue;
    // --ins, --gps, --output-dir, and how each file is read: --gps-from,
    // --ins-from and the options after them
    DrapeFiles files;
    DrapeOptions options;  // --tau, --window (seconds of the day), --tshift, ...
};

// A mistake on the command line; `message` names it in one line.
struct UsageError {
    std::string message;
};

// Reads the arguments after the program name. Every number is read with the
// grammar of the dialogue's values; window bounds are decimal hours,
// hh:mm[:ss.s] or seconds of the GPS week. Throws UsageError on the first mistake.
CommandLine parse_command_line(std::span<const char* const> args);

// A window bound: decimal hours, or hours, minutes and optionally seconds
// separated by colons (10:30, 10:30:15.5). False when it is neither.
bool parse_clock(const std::string& text, double& hours);

// A window bound as --window takes it, in seconds: a clock time as
// parse_clock() reads it (seconds of the day; decimal hours times 3600), or
// seconds of the GPS week (of_week set): a number with an "s" (138010s), or
// a bare number above the 168 hours of a week. False when the text is none
// of these.
bool parse_bound(const std::string& text, double& seconds, bool& of_week);

// The window T0 T1 of `option` in seconds of the day: both bounds as
// parse_bound() reads them, both in hours or both in seconds of the GPS week,
// which then lose the whole days of T0. Throws UsageError.
Window read_window(const std::string& option, const std::string& t0, const std::string& t1);
// The same into p.t0 and p.t1, decimal hours as the library takes the window.
void read_window(const std::string& option, const std::string& t0, const std::string& t1,
                 Params& p);

}  // namespace tolvek
