#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "formats/calendar.hpp"
#include "formats/records.hpp"

namespace tolvek::formats {

enum class Target { gps, ins };

// The input formats; `detect` looks at the content.
enum class Format { detect, solution, nmea, plain, numbered, table, ins_plain, sbet };

const char* format_name(Format f);

struct Options {
    std::string input;   // file name, "-" for standard input
    std::string output;  // file name; empty for standard output
    Target to = Target::gps;
    Format from = Format::detect;
    std::string columns;              // --columns: role=name pairs, comma-separated
    bool utc = false;                 // table times without a zone are UTC, not GPS time
    std::optional<Date> date;         // --date: UTC date of NMEA records before any RMC/ZDA
    std::optional<int> leap_seconds;  // --leap-seconds: GPS - UTC, s
    bool resample = false;
    double max_gap = 1.2;  // s: longest interval bridged by --resample
    std::optional<Quality> min_quality;
    std::optional<double> max_sd;  // m
    std::optional<long> day;       // --day: whole days removed from INS times
};

struct ParsedArgs {
    Options options;
    std::string error;  // empty when the arguments are usable
};

ParsedArgs parse_args(std::span<const std::string_view> args);
std::string usage();

}  // namespace tolvek::formats
