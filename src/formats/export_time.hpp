#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "formats/leap_seconds.hpp"
#include "tolvek/read.hpp"

namespace tolvek::formats {

// A record's time as the export formats write it.
struct Stamp {
    bool dated = false;
    double seconds = 0;       // undated: the input's own GPS seconds, s
    long week = 0;            // dated: GPS week
    double sow = 0;           // dated: GPS seconds of that week, s, [0, 604800)
    long gps_day = 0;         // dated: days from the GPS epoch, in GPS time
    std::int64_t gps_ms = 0;  // dated: milliseconds of that GPS day, [0, 86400000)
    long utc_day = 0;         // dated: the UTC day, days from the GPS epoch
    std::int64_t utc_ms = 0;  // dated: milliseconds of that UTC day; 86400000 and more
                              // within an inserted leap second (23:59:60)
};

// Puts a track's times on the calendar as far as the input and --date tell,
// fixed at the first record: an input with its own GPS week (dates or week
// numbers) is dated by that; else --date dates the input's seconds as
// seconds of that day when the first lies within a day, else as seconds of
// its GPS week; else the times stay the input's own seconds, undated.
class ExportClock {
  public:
    ExportClock(std::optional<Date> date, LeapSeconds leap) : date_(date), leap_(std::move(leap)) {}

    // week: the GPS week the input's seconds count from, or -1 when it names
    // none; s: the first record's time, s.
    void start(long week, double s);
    bool dated() const { return dated_; }
    // When --date dated seconds of a week whose first lies on another day:
    // that day (days from the GPS epoch), which the dates follow; else -1.
    long first_day_off_date() const { return off_date_; }
    // The one-line warning of that case, naming `input`; else empty.
    std::string off_date_warning(const std::string& input) const;
    // The time s (on the input's scale, s) of a record after start().
    Stamp at(double s);

  private:
    int leap_on(long utc_day);

    std::optional<Date> date_;
    LeapSeconds leap_;
    bool dated_ = false;
    long base_day_ = 0;  // the GPS day the input's seconds count from
    long off_date_ = -1;
    long leap_day_ = LONG_MIN;
    int leap_count_ = 0;  // GPS - UTC, s, on leap_day_
};

// yyyy-mm-ddThh:mm:ss.sss of a day (from the GPS epoch) and its milliseconds;
// 23:59:60.sss for milliseconds from 86400000 on. No zone is written.
char* put_iso_time(char* out, long day, std::int64_t ms);
inline constexpr int iso_time_size = 23;

}  // namespace tolvek::formats
