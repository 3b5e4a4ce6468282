#include "report/accuracy/same_records.hpp"

#include <cmath>
#include <cstddef>

#include "report/accuracy/reference.hpp"

namespace accuracy {

namespace {

// Far below the spacing of records, far above the rounding of times written
// with seven decimals of an hour.
constexpr double kSlackSeconds = 1e-3;

bool close_enough(double from_hours, double to_hours) {
    return (to_hours - from_hours) * 3600.0 <= kMaxStepSeconds + kSlackSeconds;
}

double square(double north, double east) {
    return north * north + east * east;
}

// The draped error at `hours`, where `after` is the first draped record not
// before it; false where the draped track cannot tell.
bool draped_at(const TimedErrors& draped, std::size_t after, double hours, TimedError& error) {
    if (after < draped.size() && std::fabs(draped[after].hours - hours) <= kSameTime) {
        error = draped[after];
        return true;
    }
    if (after == 0 || after == draped.size()) return false;
    const TimedError& a = draped[after - 1];
    const TimedError& b = draped[after];
    if (!close_enough(a.hours, b.hours)) return false;
    const double w = (hours - a.hours) / (b.hours - a.hours);
    error = {hours, a.north + w * (b.north - a.north), a.east + w * (b.east - a.east)};
    return true;
}

}  // namespace

double Rms::value() const {
    return count_ > 0 ? std::sqrt(sum_ / count_) : 0.0;
}

SameRecords on_input_records(const TimedErrors& draped, const TimedErrors& input) {
    SameRecords s;
    std::size_t after = 0;
    bool have_last = false;
    TimedError last_input, last_draped;
    for (const TimedError& r : input) {
        while (after < draped.size() && draped[after].hours < r.hours - kSameTime) ++after;
        TimedError d;
        if (!draped_at(draped, after, r.hours, d)) continue;
        s.draped.add(square(d.north, d.east));
        s.input.add(square(r.north, r.east));
        if (have_last && close_enough(last_input.hours, r.hours)) {
            s.draped_steps.add(square(d.north - last_draped.north, d.east - last_draped.east));
            s.input_steps.add(square(r.north - last_input.north, r.east - last_input.east));
        }
        have_last = true;
        last_input = r;
        last_draped = d;
    }
    return s;
}

}  // namespace accuracy
