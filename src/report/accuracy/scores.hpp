#pragma once

#include "report/geo.hpp"

namespace accuracy {

// RMS and maximum of the errors of one track, metres: north, east and up on
// their own, and the horizontal error they make together.
class ErrorStats {
  public:
    void add(const tools::Offset& error);
    long count() const { return count_; }
    double north_rms() const;
    double east_rms() const;
    double horizontal_rms() const;
    double horizontal_max() const { return max_h_; }
    double vertical_rms() const;
    double vertical_max() const { return max_v_; }

  private:
    long count_ = 0;
    double sum_n2_ = 0.0;
    double sum_e2_ = 0.0;
    double max_h_ = 0.0;
    double sum_v2_ = 0.0;
    double max_v_ = 0.0;
};

// How much the horizontal error changes within one second (RMS of the change
// vector). Noise shows here, a slowly varying error hardly does, so it tells a
// smooth track from a noisy one whatever their record rates.
class SecondJitter {
  public:
    // Records must come in time order. One record per second is taken: the first
    // one at least a second after the last taken; a pair counts when the two lie
    // one second apart. `seconds` on any scale that counts seconds.
    void add(double seconds, const tools::Offset& error);
    long count() const { return count_; }
    double rms() const;  // metres

  private:
    long count_ = 0;
    double sum2_ = 0.0;
    bool have_last_ = false;
    double last_seconds_ = 0.0;
    double last_north_ = 0.0;
    double last_east_ = 0.0;
};

struct TrackScore {
    ErrorStats errors;
    SecondJitter jitter;
    long outside = 0;  // records before or after the reference, not scored
    long in_gap = 0;   // records in a gap of the reference wider than allowed, not scored
    void add(double hours, const tools::Offset& error);  // hours: decimal hours of the record
};

}  // namespace accuracy
