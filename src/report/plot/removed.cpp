#include "report/plot/removed.hpp"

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

tolvek::Differences removed_by_smoothing(const tolvek::Differences& raw,
                                         const tolvek::Differences& smoothed) {
    tolvek::Differences removed;
    if (raw.time.empty() || smoothed.time.empty())
        throw std::runtime_error("no differences to compare");
    // Lines of a difference file are one second apart, so one offset matches them all.
    const auto offset =
        static_cast<std::int64_t>(std::llround((smoothed.time[0] - raw.time[0]) * 3600.0));
    const auto raw_size = static_cast<std::int64_t>(raw.time.size());
    for (std::size_t i = 0; i < smoothed.time.size(); ++i) {
        const std::int64_t j = static_cast<std::int64_t>(i) + offset;
        if (j < 0 || j >= raw_size) continue;
        const auto r = static_cast<std::size_t>(j);
        if (!same_second(raw.time[r], smoothed.time[i])) continue;
        removed.time.push_back(smoothed.time[i]);
        for (int k = 0; k < 3; ++k)
            component(removed, k).push_back(component(raw, k)[r] - component(smoothed, k)[i]);
    }
    if (removed.time.empty())
        throw std::runtime_error(
            "the raw and the smoothed differences share no second: are they runs of the same "
            "flight?");
    return removed;
}

}  // namespace plot
