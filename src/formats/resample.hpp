#pragma once

#include <algorithm>
#include <cmath>

#include "formats/records.hpp"

namespace tolvek::formats {

// Puts GPS fixes on whole seconds as they stream past: a fix exactly on a
// second is passed on as it is; every other whole second between two
// consecutive fixes at most `max_gap` apart gets the position interpolated
// linearly between them; seconds inside longer gaps get nothing.
class Resampler {
  public:
    explicit Resampler(double max_gap) : max_gap_(max_gap) {}  // max_gap: s, > 0

    // Takes the next fix (times increasing) and hands each whole-second fix
    // it completes to `emit`, in time order.
    template <typename Emit>
    void push(const GpsFix& fix, Emit&& emit) {
        if (any_ && microseconds(fix.time - prev_.time) <= microseconds(max_gap_)) {
            for (; second_ < fix.time; second_ += 1.0) emit(between(prev_, fix, second_));
        }
        second_ = std::max(second_, std::ceil(fix.time));
        if (fix.time == second_) {
            emit(fix);
            second_ += 1.0;
        }
        prev_ = fix;
        any_ = true;
    }

  private:
    static GpsFix between(const GpsFix& a, const GpsFix& b, double t);
    // Gaps are compared in whole microseconds: times written in decimals, such
    // as 36000.2 and 36001.4, are 1.2 s apart only up to a binary rounding error.
    static long long microseconds(double s) { return std::llround(s * 1e6); }

    double max_gap_;     // s
    double second_ = 0;  // s: the next whole second still to be written
    GpsFix prev_;
    bool any_ = false;
};

}  // namespace tolvek::formats
