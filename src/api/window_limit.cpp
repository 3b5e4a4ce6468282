/*
 * Builds the message given when a window, with its margins, is longer than one run can take. It
 * gives the window in seconds on the window's scale and as clock times, with its length. It then
 * gives the run's capacity in hours and in points. Last comes either a first split, as long as one
 * run can drape, or, when the margins alone fill the run, advice to shrink the margin.
 */
#include "api/window_limit.hpp"

#include <cmath>
#include <cstdio>

#include "api/window.hpp"
#include "grid/constants.hpp"
#include "text/time_text.hpp"

namespace tolvek {
namespace {

std::string duration_text(double seconds) {
    char text[64];
    // The negated test also sends NaN and infinity here, so lround only gets values a long holds.
    if (!(seconds < 1e9)) return "far too long";
    const long s = std::lround(seconds);
    // For example, 3725 s gives "1 h 02 min 05 s long".
    std::snprintf(text, sizeof text, "%ld h %02ld min %02ld s long", s / 3600, s / 60 % 60, s % 60);
    return text;
}

}  // namespace

std::string window_too_long(const Params& p, double day_start) {
    const double span = (p.t1 - p.t0) * 3600.0 + 2.0 * p.margin;
    const double part = (p.capacity - 1) - 2.0 * p.margin;  // seconds one run can drape
    const double start = day_start + p.t0 * 3600.0;
    const double end = day_start + p.t1 * 3600.0;
    std::string text = "the window " + plain_seconds(start) + " to " + plain_seconds(end) + " s (" +
                       clock_text(p.t0) + " to " + clock_text(p.t1) + ") is " + duration_text(span);
    if (p.margin > 0.0) text += " with its margins";
    text += ", more than the " + std::to_string(p.capacity / 3600) + " h (" +
            std::to_string(p.capacity) + " one-second points) a run takes";
    // Negated so that a NaN part also takes this branch.
    if (!(part > 0.0)) return text + ": the margins alone fill them; give a smaller margin";
    const double cut = start + part;
    return text + ": split it, e.g. the window " + plain_seconds(start) + " to " +
           plain_seconds(cut) + " s, then " + plain_seconds(cut) + " to " + plain_seconds(end) +
           " s (and so on)";
}

}  // namespace tolvek
