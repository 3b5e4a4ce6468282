#include "report/plot/plan_track.hpp"

#include <cmath>
#include <utility>

#include "report/geo.hpp"
#include "tolvek/constants.hpp"

namespace plot {

namespace {
constexpr double kFirstTolerance = 1.0;  // m
// Leaves room for half a cap of new points before the next coarsening.
constexpr std::size_t kCoarsenTo = 2;  // divisor of the cap
// Beyond the size of the earth nothing more can be thinned (lifts only).
constexpr double kLargestTolerance = 4.0e7;  // m
}  // namespace

bool TrackThinner::far_enough(const TrackPoint& from, const TrackPoint& to) const {
    const double north = (to.lat - from.lat) * tolvek::metres_per_degree;
    const double east = (to.lon - from.lon) * tolvek::metres_per_degree * east_scale_;
    return north * north + east * east >= tolerance_ * tolerance_;
}

void TrackThinner::add(const TrackPoint& p) {
    if (kept_.empty() && !has_pending_) {
        east_scale_ = std::cos(tools::radians(p.lat));
        kept_.push_back(p);
        return;
    }
    if (p.lifted) keep_pending();  // the piece before the lift ends where it ends
    pending_ = p;
    has_pending_ = true;
    if (p.lifted || far_enough(kept_.back(), p)) keep_pending();
    if (kept_.size() > cap_) coarsen();
}

void TrackThinner::keep_pending() {
    if (!has_pending_) return;
    kept_.push_back(pending_);
    has_pending_ = false;
}

void TrackThinner::coarsen() {
    while (kept_.size() > cap_ / kCoarsenTo && tolerance_ < kLargestTolerance) {
        tolerance_ = tolerance_ > 0.0 ? 2.0 * tolerance_ : kFirstTolerance;
        std::size_t out = 1;
        for (std::size_t i = 1; i < kept_.size(); ++i) {
            const bool end = i + 1 == kept_.size() || kept_[i + 1].lifted;
            if (kept_[i].lifted || end || far_enough(kept_[out - 1], kept_[i]))
                kept_[out++] = kept_[i];
        }
        kept_.resize(out);
    }
}

std::vector<TrackPoint> TrackThinner::finish() {
    keep_pending();
    return std::move(kept_);
}

}  // namespace plot
