/*
 * Builds the message shown when a time window, widened by its margin on each side, holds more
 * one-second grid points than a run takes. The message gives the window's ends as clock times, its
 * length in hours, minutes and seconds, and the limit. It then either tells the user to shrink the
 * margin or suggests a split point one run's worth after t0.
 */
#include "run/window_limit.hpp"

#include <cmath>
#include <cstdio>

#include "grid/constants.hpp"

namespace tolvek {
namespace {

// A time as hh:mm:ss, hours beyond 24 kept (the tracks' days are removed);
// a time no clock can show as decimal hours.
std::string clock_text(double hours) {
    char text[64];
    // The negated test is also true for NaN and infinity, so they print with %g instead of going
    // through the long conversion.
    if (!(std::fabs(hours) < 1e6)) {
        std::snprintf(text, sizeof text, "%g", hours);
        return text;
    }
    // Hours are rounded to whole seconds and never wrapped: 25.5 becomes 91800 s, shown as
    // 25:30:00.
    const double all = std::round(std::fabs(hours) * 3600.0);
    const long s = static_cast<long>(all);
    std::snprintf(text, sizeof text, "%s%02ld:%02ld:%02ld", hours < 0.0 ? "-" : "", s / 3600,
                  s / 60 % 60, s % 60);
    return text;
}

std::string duration_text(double seconds) {
    char text[64];
    // NaN and spans of 1e9 s or more get fixed text before lround is reached.
    if (!(seconds < 1e9)) return "far too long";
    const long s = std::lround(seconds);
    std::snprintf(text, sizeof text, "%ld h %02ld min %02ld s long", s / 3600, s / 60 % 60, s % 60);
    return text;
}

}  // namespace

std::string window_too_long(double t0, double t1, double margin) {
    const double span = (t1 - t0) * 3600.0 + 2.0 * margin;
    const double part = (maxn - 1) - 2.0 * margin;  // seconds one run can drape
    std::string text =
        "the window " + clock_text(t0) + " to " + clock_text(t1) + " is " + duration_text(span);
    if (margin > 0.0) text += " with its margins";
    text += ", more than the 12 h (" + std::to_string(maxn) + " one-second points) a run takes";
    // When the two margins take up all maxn - 1 seconds, part is not positive and no split point
    // exists.
    if (!(part > 0.0)) return text + ": the margins alone fill them; give a smaller --margin";
    const double cut = t0 + part * per_3600;
    return text + ": split it, e.g. --window " + clock_text(t0) + " " + clock_text(cut) +
           ", then --window " + clock_text(cut) + " " + clock_text(t1) + " (and so on)";
}

}  // namespace tolvek
