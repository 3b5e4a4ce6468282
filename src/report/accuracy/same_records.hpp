#pragma once

#include <vector>

namespace accuracy {

// One scored record: its time and its horizontal error against the reference.
struct TimedError {
    double hours = 0.0;  // decimal hours on the INS time scale
    double north = 0.0;  // m
    double east = 0.0;   // m
};
using TimedErrors = std::vector<TimedError>;

// Records further apart than this are not interpolated across, and the change
// of the error between them is no step: a gap tells nothing of the noise.
// Room for 1-Hz GPS with one record missing.
inline constexpr double kMaxStepSeconds = 2.0;  // s

// The root mean square of values added as their squares.
class Rms {
  public:
    void add(double square) {
        sum_ += square;
        ++count_;
    }
    long count() const { return count_; }
    double value() const;  // 0 when nothing was added

  private:
    long count_ = 0;
    double sum_ = 0.0;
};

// The draped track and one input track (GPS or the raw INS) on the same
// records: at each input record's time, the draped error taken from the draped
// record at that time or interpolated linearly between the two around it.
// Steps are the changes of the horizontal error (as a vector) from one such
// record to the next: noise shows there, a slowly varying error hardly does.
struct SameRecords {
    Rms draped;        // horizontal error of the draped track, m
    Rms input;         // horizontal error of the input, m
    Rms draped_steps;  // change of the draped error from one record to the next, m
    Rms input_steps;   // change of the input's error, m
};

// Both tracks in time order. An input record counts where the draped track
// has a record at its time or two at most kMaxStepSeconds apart around it; a
// step joins two records that count, one after the other, at most
// kMaxStepSeconds apart.
SameRecords on_input_records(const TimedErrors& draped, const TimedErrors& input);

}  // namespace accuracy
