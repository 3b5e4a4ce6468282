/*
 * Tracks which whole seconds of a span the GPS records cover. Each uncovered run is recorded as an
 * outage when a later record skips past it, and the tail is recorded at finish.
 */
#include "report/plot/outages.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace plot {

namespace {

// Times of tolvek.pos have seven decimals of an hour (0.00036 s); a span end
// this close to a whole second counts as that second.
constexpr double kSlack = 1e-3;  // s

std::int64_t second_of(double hours) {
    return std::llround(hours * 3600.0);
}

}  // namespace

// The span's first and last whole seconds, with kSlack of leeway: a start of 10.0005 s still
// counts from second 10.
OutageFinder::OutageFinder(double start, double end)
    : start_(start),
      end_(end),
      first_second_(static_cast<std::int64_t>(std::ceil(start * 3600.0 - kSlack))),
      last_second_(static_cast<std::int64_t>(std::floor(end * 3600.0 + kSlack))),
      next_second_(first_second_) {}

bool OutageFinder::add(double hours) {
    const std::int64_t s = second_of(hours);
    if (s > last_second_) return false;
    const bool inside = s >= first_second_;
    // A second already covered, a repeat or one before the span, changes nothing.
    if (s < next_second_) return inside;
    if (s > next_second_) found(next_second_, s - 1);
    next_second_ = s + 1;
    return inside;
}

bool OutageFinder::past(double hours) const {
    return second_of(hours) > last_second_;
}

std::vector<Outage> OutageFinder::finish() {
    if (next_second_ <= last_second_) found(next_second_, last_second_);
    next_second_ = last_second_ + 1;
    return std::move(outages_);
}

void OutageFinder::found(std::int64_t first, std::int64_t last) {
    const double before = static_cast<double>(first - 1) / 3600.0;
    const double after = static_cast<double>(last + 1) / 3600.0;
    // Ends sit one second outside the missing run and are clamped to the span: seconds 101 to 103
    // missing give 100 s to 104 s and missing 3.
    outages_.push_back({std::max(start_, before), std::min(end_, after), last - first + 1});
}

}  // namespace plot
