#pragma once

namespace tolvek::formats {

// Times beyond this many seconds (some 30 000 years) belong to no track: they
// set neither the week of the scale nor the day removed from INS times.
inline constexpr double max_scale_seconds = 1e12;

// Puts dated GPS times on one scale: seconds from the start of the GPS week
// of the first dated record, counting on past the end of that week.
class WeekClock {
  public:
    // week: GPS week number; sow: seconds of that week, s (may exceed a week).
    double at(long week, double sow);
    // gps_day: days from the GPS epoch; sod: GPS seconds of that day, s.
    double at_day(long gps_day, double sod);
    // The GPS week of the first dated record, or -1 before there was one.
    long first_week() const { return week0_; }

  private:
    long week0_ = -1;
};

// Times that count seconds of the day or of the week start again at each
// midnight or week end; this keeps them increasing. A fall of more than half
// a period is taken as the counter starting again.
class Unwrap {
  public:
    double operator()(double raw);  // raw: s; returns s

  private:
    double offset_ = 0;  // s
    double prev_ = 0;    // s, raw
    bool any_ = false;
};

}  // namespace tolvek::formats
