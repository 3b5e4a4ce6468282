/*
 * Builds GPS minus UTC as ascending steps of (first day, count), taken from the table kept here,
 * from one fixed count, or from an NTP leap-seconds list. A day is looked up by scanning for the
 * last step begun by then.
 */
#include "formats/leap_seconds.hpp"

#include <cmath>
#include <fstream>
#include <sstream>

#include "formats/calendar.hpp"

namespace tolvek::formats {

namespace {

// TAI - UTC was 19 s at the GPS epoch; GPS time has kept that offset to TAI.
constexpr int tai_minus_gps = 19;
// NTP counts seconds from 1900-01-01, which lies this many days before the GPS epoch.
constexpr long ntp_epoch_days_before_gps = 29224;
constexpr long seconds_per_day = 86400;

}  // namespace

LeapSeconds LeapSeconds::builtin() {
    static constexpr struct {
        Date from;
        int count;
    } table[] = {{{1981, 7, 1}, 1},  {{1982, 7, 1}, 2},  {{1983, 7, 1}, 3},  {{1985, 7, 1}, 4},
                 {{1988, 1, 1}, 5},  {{1990, 1, 1}, 6},  {{1991, 1, 1}, 7},  {{1992, 7, 1}, 8},
                 {{1993, 7, 1}, 9},  {{1994, 7, 1}, 10}, {{1996, 1, 1}, 11}, {{1997, 7, 1}, 12},
                 {{1999, 1, 1}, 13}, {{2006, 1, 1}, 14}, {{2009, 1, 1}, 15}, {{2012, 7, 1}, 16},
                 {{2015, 7, 1}, 17}, {{2017, 1, 1}, 18}};
    LeapSeconds l;
    for (const auto& row : table) l.steps_.push_back({gps_days(row.from), row.count});
    l.source_ = "the table kept in tolvek-convert (to 2017)";
    return l;
}

LeapSeconds LeapSeconds::fixed(int count) {
    LeapSeconds l;
    // A first day far before any date, so every day gets count.
    l.steps_.push_back({-1000000, count});
    l.source_ = "leap_seconds " + std::to_string(count);
    return l;
}

LeapSeconds LeapSeconds::load(const std::string& system_file) {
    std::ifstream in(system_file);
    LeapSeconds l;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        long long ntp;
        int tai_minus_utc;
        if (!(fields >> ntp >> tai_minus_utc)) continue;
        // For example, 3692217600 s (2017-01-01) is NTP day 42734 and GPS day 13510, and a TAI -
        // UTC of 37 gives 18.
        const long day = static_cast<long>(ntp / seconds_per_day) - ntp_epoch_days_before_gps;
        const int count = tai_minus_utc - tai_minus_gps;
        // Rows with a TAI - UTC of 19 s or less, those up to the GPS epoch, give no step.
        if (count > 0) l.steps_.push_back({day, count});
    }
    // A missing file, or one with no usable row, falls back to the kept table.
    if (l.steps_.empty()) return builtin();
    l.source_ = system_file;
    return l;
}

int LeapSeconds::at_week(long week, double sow) const {
    const double day = std::floor(sow / 86400.0);
    // Week 2000 at second 90000 is day 1, so the lookup is for day 14001; a NaN or huge sow fails
    // the test and counts as 0.
    return at(week * 7 + (std::fabs(day) < 1e9 ? static_cast<long>(day) : 0));
}

int LeapSeconds::at(long gps_day) const {
    int count = 0;
    for (const auto& s : steps_) {
        // Steps are ascending, so the scan stops at the first one not yet begun; a day before them
        // all gets 0.
        if (gps_day < s.from_day) break;
        count = s.count;
    }
    return count;
}

}  // namespace tolvek::formats
