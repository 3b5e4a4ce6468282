#pragma once

#include <string>

#include "formats/leap_seconds.hpp"
#include "tolvek/read.hpp"

namespace tolvek::formats {

// GPS - UTC, s, for times that carry no date (tolvek's layouts, the binary
// trajectory, a table's seconds without a week column): that of the option
// date when given, else the latest count of `leap` (leap_seconds gives one
// count for every date).
int undated_leap(const ReadOptions& o, const LeapSeconds& leap);

// How undated_leap() moves such times, for the summary: the seconds added
// and where the count comes from.
std::string undated_text(const ReadOptions& o, const LeapSeconds& leap);

// Puts times without a date on GPS time when the option utc says they are
// UTC; leaves them as they are otherwise.
class UndatedUtc {
  public:
    // unit: seconds per unit of the times (1 for seconds, 3600 for hours).
    UndatedUtc(const ReadOptions& o, const LeapSeconds& leap, double unit)
        : on_(o.utc), shift_(on_ ? undated_leap(o, leap) / unit : 0.0) {}

    double operator()(double t) const { return on_ ? t + shift_ : t; }

  private:
    bool on_;
    double shift_;  // in the unit of the times
};

}  // namespace tolvek::formats
