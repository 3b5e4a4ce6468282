#pragma once

#include <string>

#include "formats/leap_seconds.hpp"
#include "formats/tally.hpp"

namespace tolvek::formats {

// The times of a stream of records, s, for the summary.
struct Span {
    double first = 0;
    double last = 0;
    double largest_step = 0;  // longest interval between consecutive records, s
    long count = 0;

    void add(double t) {
        if (count > 0 && t - last > largest_step) largest_step = t - last;
        if (count++ == 0) first = t;
        last = t;
    }
};

struct SummaryFacts {
    std::string input;    // how the input is named in messages
    std::string format;   // the format as read
    std::string program;  // starts the first line; empty: "read as" instead
    // A table's column taken for each role; empty for other formats.
    std::string columns;
    std::string output;  // the output file, empty for standard output
    bool ins = false;    // INS output
    bool resampled = false;
    bool utc_converted = false;  // the option utc: UTC times were put on GPS time
    std::string undated_utc;     // with utc: how times without a date were moved
    const LeapSeconds* leap = nullptr;
    long week = -1;               // GPS week of the time scale, -1 when the input names none
    long day = 0;                 // whole days removed from the times for tolvek's hours
    bool day_given = false;       // the day came from the option day
    bool times_in_hours = false;  // the input's times were already tolvek's hours
    Span kept;                    // the records used, on the input's time scale
    Span written;                 // the records written
};

// What the option utc did, in one line without its end.
std::string utc_note(const SummaryFacts& facts);

// The lines for standard error.
std::string summary(const Tally& tally, const SummaryFacts& facts);

}  // namespace tolvek::formats
