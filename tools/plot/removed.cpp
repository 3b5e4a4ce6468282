#include "removed.hpp"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace plot {

namespace {

// Both times are rounded to seven decimals of an hour (0.00036 s).
constexpr double kSameSecond = 0.01;  // s

bool same_second(double a, double b) {
    return std::fabs((a - b) * 3600.0) < kSameSecond;
}

}  // namespace

DifSeries removed_by_smoothing(const DifSeries& raw, const DifSeries& smoothed) {
    DifSeries removed;
    if (raw.hours.empty() || smoothed.hours.empty())
        throw std::runtime_error("no differences to compare");
    // Lines of a difference file are one second apart, so one offset matches them all.
    const auto offset =
        static_cast<std::int64_t>(std::llround((smoothed.hours[0] - raw.hours[0]) * 3600.0));
    const auto raw_size = static_cast<std::int64_t>(raw.hours.size());
    for (std::size_t i = 0; i < smoothed.hours.size(); ++i) {
        const std::int64_t j = static_cast<std::int64_t>(i) + offset;
        if (j < 0 || j >= raw_size) continue;
        const auto r = static_cast<std::size_t>(j);
        if (!same_second(raw.hours[r], smoothed.hours[i])) continue;
        removed.hours.push_back(smoothed.hours[i]);
        for (std::size_t k = 0; k < 3; ++k)
            removed.values[k].push_back(raw.values[k][r] - smoothed.values[k][i]);
    }
    if (removed.hours.empty())
        throw std::runtime_error(
            "the raw and the smoothed differences share no second: are they runs of the same "
            "flight?");
    return removed;
}

}  // namespace plot
