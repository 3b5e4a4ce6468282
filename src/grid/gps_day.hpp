#pragma once

#include "grid/constants.hpp"
#include "grid/grid.hpp"

namespace tolvek {

// The whole GPS days removed from every time of a GPS file: those of its
// first record, truncated toward zero, so that a flight past midnight goes on
// counting from the day it started in.
class GpsDay {
  public:
    GpsDay() = default;
    explicit GpsDay(double first_time) : iday_(truncated(first_time * per_86400)) {}

    // Where the day starts, s.
    double start() const { return iday_ * seconds_per_day; }
    // Seconds of `time` (s) from the start of the day.
    double seconds(double time) const { return time - iday_ * seconds_per_day; }
    // The same in decimal hours.
    double hours(double time) const { return seconds(time) * per_3600; }

  private:
    double iday_ = 0.0;  // whole days
};

}  // namespace tolvek
