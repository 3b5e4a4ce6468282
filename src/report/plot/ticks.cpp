/*
 * Picks axis tick positions and their labels: nice_ticks steps by 1, 2 or 5 times a power of ten,
 * clock_ticks by the listed clock steps in seconds, and time_ticks chooses between them, labelling
 * decimal ticks through tick_label and clock ticks through clock_label.
 */
#include "report/plot/ticks.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tolvek/fields.hpp"

namespace plot {

namespace {

// Clock steps a reader counts in, seconds.
constexpr std::array<long, 17> kClockSteps = {1,   2,   5,    10,   15,   30,    60,    120,  300,
                                              600, 900, 1800, 3600, 7200, 10800, 21600, 43200};

TimeTicks clock_ticks(double low, double high, int about) {
    TimeTicks ticks;
    const double span = (high - low) * 3600.0;  // s
    if (!(span > 0.0) || about < 1) return ticks;
    const auto fits = [&](long step) {
        return span / static_cast<double>(step) <= about + 1e-9;  // hours of one decimal too
    };
    // The smallest step giving at most about intervals wins, and 12 h is used when none does.
    // Example: 3 h with about 8 gives 10800 / 900 = 12, too many, so the step is 1800 s.
    const auto found = std::find_if(kClockSteps.begin(), kClockSteps.end(), fits);
    const long step = found == kClockSteps.end() ? kClockSteps.back() : *found;
    // Ticks start at the first multiple of the step at or after low; the small tolerances keep
    // exact ends from being lost to rounding.
    const auto first = static_cast<long>(std::ceil(low * 3600.0 / step - 1e-9));
    for (long k = first; static_cast<double>(k * step) <= high * 3600.0 + 1e-6; ++k) {
        ticks.hours.push_back(static_cast<double>(k * step) / 3600.0);
        ticks.labels.push_back(clock_label(k * step, step < 60));
    }
    return ticks;
}

}  // namespace

std::string clock_label(long seconds, bool with_seconds) {
    // The sign is printed once in front, and hours are not wrapped at 24.
    const long s = std::labs(seconds);
    char text[32];
    if (with_seconds)
        std::snprintf(text, sizeof text, "%s%02ld:%02ld:%02ld", seconds < 0 ? "-" : "", s / 3600,
                      s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%s%02ld:%02ld", seconds < 0 ? "-" : "", s / 3600,
                      s / 60 % 60);
    return text;
}

Ticks nice_ticks(double low, double high, int about) {
    Ticks ticks;
    const double span = high - low;
    if (!(span > 0.0) || about < 1) return ticks;
    const double raw = span / about;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double norm = raw / magnitude;
    // Example: 0 to 7 with about 5 gives raw 1.4, norm 1.4 and step 1; 0 to 1 gives raw 0.2, norm
    // 2 and step 0.2.
    const double step = (norm < 1.5 ? 1.0 : norm < 3.0 ? 2.0 : norm < 7.0 ? 5.0 : 10.0) * magnitude;
    // Index-based positions avoid adding up rounding errors along the axis.
    const double first = std::ceil(low / step - 1e-9);
    for (double k = first; k * step <= high + 1e-9 * step; k += 1.0)
        ticks.values.push_back(k * step);
    // A step of 0.2 needs 1 decimal and 0.05 needs 2; steps of 1 or more need none.
    ticks.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    return ticks;
}

std::string tick_label(double value, int decimals) {
    // As tolvek prints: a tick at a tiny negative rounding error reads "0.0", not "-0.0".
    return tolvek::number_text(value, decimals);
}

TimeTicks time_ticks(double low, double high, int about, bool clock) {
    if (clock) return clock_ticks(low, high, about);
    const Ticks decimal = nice_ticks(low, high, about);
    TimeTicks ticks;
    ticks.hours = decimal.values;
    for (double v : decimal.values) ticks.labels.push_back(tick_label(v, decimal.decimals));
    return ticks;
}

}  // namespace plot
