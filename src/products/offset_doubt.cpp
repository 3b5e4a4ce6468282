#include "products/offset_doubt.hpp"

#include <cmath>
#include <cstdio>

namespace tolvek {
namespace {

std::string number(const char* format, double v) {
    char text[48];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

std::string whole_seconds(double s) {
    return number("%.0f", s) + " s";
}

// m: GPS noise seldom scatters the quick differences more; tracks that do
// not meet at the offsets tried scatter them by the quick motion itself.
constexpr double unmatched_scatter = 100.0;

// Tracks that scatter like that may be hours apart, beyond the offsets an
// overlap shorter than an hour lets the scan try.
std::string hours_apart(const TimeOffset& o) {
    if (o.reach >= 3600.0 || !(o.scatter > unmatched_scatter)) return {};
    return "; more than GPS noise scatters: the tracks may be hours apart, but the " +
           whole_seconds(o.shared) + " they share are too short to try offsets beyond " +
           whole_seconds(o.reach) + " (an offset of an hour needs more than an hour in common)";
}

}  // namespace

std::string offset_doubt(const TimeOffset& o) {
    switch (o.doubt) {
        case OffsetDoubt::short_overlap:
            return "the tracks share too short an overlap to estimate a time offset: " +
                   whole_seconds(o.shared) + " of positions, " + whole_seconds(o.in_minutes) +
                   " of them inside whole minutes without a gap, where " +
                   whole_seconds(static_cast<double>(offset_min_seconds)) + " are needed";
        case OffsetDoubt::still:
            return "the tracks hold too little motion in common to estimate a time offset: "
                   "their turns and speed changes come to " +
                   number("%.3f", o.speed_change) + " m/s RMS, below " +
                   number("%.2f", offset_min_speed_change) +
                   " m/s (a vehicle standing, or one straight, steady line)";
        case OffsetDoubt::noisy:
            break;
    }
    return "the INS-GPS differences scatter by " + number("%.1f", o.scatter) +
           " m RMS about what the velocity explains, too much to estimate a time offset" +
           hours_apart(o);
}

}  // namespace tolvek
