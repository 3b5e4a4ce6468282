/*
 * Accumulates the error statistics of one track. ErrorStats keeps sums of squares and maxima for
 * the RMS values, and SecondJitter keeps one record per second to measure the change of the
 * horizontal error. TrackScore::add feeds each scored record to both.
 */
#include "report/accuracy/scores.hpp"

#include <algorithm>
#include <cmath>

namespace accuracy {

namespace {
// Far below the spacing of records at the highest INS rate, far above the
// rounding of times written with seven decimals of an hour.
constexpr double kSlack = 1e-3;  // s
}  // namespace

void ErrorStats::add(const tools::Offset& e) {
    const double n2 = e.north * e.north;
    const double e2 = e.east * e.east;
    const double h2 = n2 + e2;
    ++count_;
    sum_n2_ += n2;
    sum_e2_ += e2;
    // The horizontal maximum is taken on the length of the north-east vector, not on either
    // component alone.
    max_h_ = std::max(max_h_, std::sqrt(h2));
    sum_v2_ += e.up * e.up;
    max_v_ = std::max(max_v_, std::fabs(e.up));
}

double ErrorStats::north_rms() const {
    return count_ > 0 ? std::sqrt(sum_n2_ / count_) : 0.0;
}

double ErrorStats::east_rms() const {
    return count_ > 0 ? std::sqrt(sum_e2_ / count_) : 0.0;
}

double ErrorStats::horizontal_rms() const {
    return count_ > 0 ? std::sqrt((sum_n2_ + sum_e2_) / count_) : 0.0;
}

double ErrorStats::vertical_rms() const {
    return count_ > 0 ? std::sqrt(sum_v2_ / count_) : 0.0;
}

void SecondJitter::add(double seconds, const tools::Offset& e) {
    // Skips records less than a second after the last one taken: at 10 Hz from 100.0 s, the
    // records 100.1 to 100.9 are dropped and 101.0 is taken.
    if (have_last_ && seconds < last_seconds_ + 1.0 - kSlack) return;
    // A pair counts only when it lies 1 s ± 1 ms apart; a later record still becomes the new last
    // one, but no change is added for it.
    if (have_last_ && seconds <= last_seconds_ + 1.0 + kSlack) {
        const double dn = e.north - last_north_;
        const double de = e.east - last_east_;
        sum2_ += dn * dn + de * de;
        ++count_;
    }
    have_last_ = true;
    last_seconds_ = seconds;
    last_north_ = e.north;
    last_east_ = e.east;
}

double SecondJitter::rms() const {
    return count_ > 0 ? std::sqrt(sum2_ / count_) : 0.0;
}

void TrackScore::add(double hours, const tools::Offset& error) {
    errors.add(error);
    // The jitter needs seconds, so 1.5 h is passed on as 5400 s.
    jitter.add(hours * 3600.0, error);
}

}  // namespace accuracy
