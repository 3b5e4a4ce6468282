#pragma once

#include <string>
#include <vector>

namespace plot {

// Round tick positions (1, 2 or 5 times a power of ten apart) covering [low, high].
struct Ticks {
    std::vector<double> values;
    int decimals = 0;  // enough to tell neighbouring labels apart
};

Ticks nice_ticks(double low, double high, int about);

std::string tick_label(double value, int decimals);

// Ticks of a time axis and their labels.
struct TimeTicks {
    std::vector<double> hours;  // decimal hours
    std::vector<std::string> labels;
};

// About `about` ticks over [low, high] hours. In decimal hours, or with
// `clock` at whole clock steps (1 s to 12 h) labelled hh:mm, or hh:mm:ss when
// they are less than a minute apart. Hours run on past 24, as tolvek's times do.
TimeTicks time_ticks(double low, double high, int about, bool clock);

// A time of whole seconds as hh:mm or hh:mm:ss.
std::string clock_label(long seconds, bool with_seconds);

}  // namespace plot
