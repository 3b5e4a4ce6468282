/*
 * Places GPS outages over the flight from their own random stream, and tests whether a time falls
 * in one.
 */
#include "outages.hpp"

#include <algorithm>
#include <cmath>

#include "rng.hpp"
#include "streams.hpp"

namespace sim {

std::vector<Outage> plan_outages(double duration_s, int count, double length_s,
                                 std::uint64_t seed) {
    Rng rng(seed, kOutageStream);
    std::vector<Outage> outages;
    // With 3600 s and 2 outages the shares are 1200 s, so the centres fall within 900 to 1500 s
    // and 2100 to 2700 s. A 60 s outage starts 30 s before its centre, clamped to 180 to 3360 s.
    const double share = duration_s / (count + 1);
    for (int k = 1; k <= count; ++k) {
        const double centre = share * (k + rng.uniform(-0.25, 0.25));
        const double start = std::clamp(centre - 0.5 * length_s, 0.05 * duration_s,
                                        std::max(0.05 * duration_s, 0.95 * duration_s - length_s));
        // The start is rounded to a whole second and the length is added afterwards, so each
        // outage keeps its exact length.
        outages.push_back({std::round(start), std::round(start) + length_s});
    }
    return outages;
}

bool in_outage(const std::vector<Outage>& outages, double t) {
    // Half-open test: a record exactly at an outage's end is kept.
    return std::any_of(outages.begin(), outages.end(),
                       [t](const Outage& o) { return t >= o.start && t < o.end; });
}

}  // namespace sim
