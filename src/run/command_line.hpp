#pragma once

#include <span>
#include <string>

#include "grid/params.hpp"
#include "tolvek/drape.hpp"
#include "tolvek/read.hpp"
#include "tolvek/report.hpp"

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
    ReportPage page;       // --report, --reference: the page of the run; none without --report
};

// A mistake on the command line; `message` names it in one line.
struct UsageError {
    std::string message;
};

// Reads the arguments after the program name. Every number is read with the
// grammar of the dialogue's values; window bounds are decimal hours,
// hh:mm[:ss.s] or seconds of the GPS week. Throws UsageError on the first mistake.
CommandLine parse_command_line(std::span<const char* const> args);

}  // namespace tolvek
