#pragma once

#include <string>
#include <vector>

namespace tolvek::formats {

// GPS minus UTC, the leap seconds inserted since the GPS epoch, as a step
// function of the UTC day.
class LeapSeconds {
  public:
    // The table of the system's time-zone data (an NTP `leap-seconds.list`)
    // when it can be read, else the table kept here.
    static LeapSeconds load(const std::string& system_file = default_file);
    // The table kept here (up to the leap second of 2017-01-01).
    static LeapSeconds builtin();
    // One count for every date, as given on the command line.
    static LeapSeconds fixed(int count);

    // GPS - UTC, s, on the UTC day `gps_day` (days from the GPS epoch).
    int at(long gps_day) const;
    // GPS - UTC, s, on the day of second `sow` of GPS week `week`; seconds
    // too far from the week to name a day (which the readers refuse as out
    // of range) count as its first.
    int at_week(long week, double sow) const;
    // GPS - UTC, s, after the last leap second of the table.
    int latest() const { return steps_.empty() ? 0 : steps_.back().count; }
    // Where the table came from, for the summary.
    const std::string& source() const { return source_; }

    static inline const std::string default_file = "/usr/share/zoneinfo/leap-seconds.list";

  private:
    struct Step {
        long from_day;  // first UTC day of the count, days from the GPS epoch
        int count;      // GPS - UTC, s
    };
    std::vector<Step> steps_;
    std::string source_;
};

}  // namespace tolvek::formats
