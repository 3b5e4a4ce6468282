#include "products/offset_warning.hpp"

#include <cmath>
#include <cstdio>

#include "text/failure.hpp"
#include "text/warnings.hpp"

namespace tolvek {
namespace {

// How close an offset must come to the leap seconds to be taken for them:
// well outside the estimate's scatter on a moving track, well inside a second.
constexpr double leap_match = 0.1;
// And to whole hours: a time zone, perhaps with a logger's latency.
constexpr double hour_match = 0.5;
constexpr double standard_errors = 3.0;  // a smaller offset may be none

// The likely cause of an offset of `total` seconds (with the tshift given),
// with the reading option that removes it when there is one.
std::string cause(double total, int leap) {
    if (std::fabs(total + leap) <= leap_match)
        return "GPS times look like UTC (" + std::to_string(leap) +
               " leap seconds behind GPS time): set gps_reading.utc";
    if (std::fabs(total - leap) <= leap_match)
        return "INS times look like UTC (" + std::to_string(leap) +
               " leap seconds behind the GPS times): set ins_reading.utc";
    const double hours = std::round(total / 3600.0);
    if (hours != 0.0 && std::fabs(total - 3600.0 * hours) <= hour_match)
        return "a whole number of hours (" + std::to_string(static_cast<long>(hours)) +
               " h): are the times of one track in a time zone?";
    return {};
}

bool leap_seconds_apart(double total, int leap) {
    return std::fabs(std::fabs(total) - leap) <= leap_match;
}

// The offset as found, in the sense the user reads it.
std::string offset_found(const TimeOffset& o, const OffsetCheck& c) {
    std::string text = "the GPS times run " + seconds_text(std::fabs(o.seconds)) + " s (+-" +
                       seconds_text(o.sd, 3) + ") " + (o.seconds > 0.0 ? "ahead of" : "behind") +
                       " the INS times";
    if (c.tshift != 0.0) text += " after the tshift of " + seconds_text(c.tshift) + " s";
    return text + " (the INS-GPS differences follow the velocity)";
}

}  // namespace

std::string seconds_text(double s, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, s);
    const std::string shown = text;
    // A negative value that rounds to zero is said as zero.
    return shown.find_first_not_of("-0.") == std::string::npos ? shown.substr(shown[0] == '-')
                                                               : shown;
}

bool significant(const TimeOffset& o) {
    return o.estimated && std::fabs(o.seconds) > standard_errors * o.sd;
}

std::string offset_warning(const TimeOffset& o, const OffsetCheck& c) {
    if (!significant(o) || !(std::fabs(o.seconds) > c.warn_above)) return {};
    std::string text = offset_found(o, c);
    const double total = c.tshift + o.seconds;
    const std::string why = cause(total, c.leap_seconds);
    if (!why.empty()) text += "; " + why;
    return text + "; tshift " + seconds_text(total) + " (or tshift auto) aligns them";
}

std::string offset_refusal(const TimeOffset& o, const OffsetCheck& c) {
    if (!c.refuse || !significant(o) || !(std::fabs(o.seconds) > c.refuse_above)) return {};
    std::string text = offset_found(o, c);
    const double total = c.tshift + o.seconds;
    const std::string why = cause(total, c.leap_seconds);
    if (!why.empty()) text += "; " + why;
    if (!leap_seconds_apart(total, c.leap_seconds))
        text += "; tshift " + seconds_text(total) + " aligns them";
    return text + " (tshift 0 drapes the times as they are)";
}

TimeOffset check_time_offset(const Grid& g, const OffsetCheck& c, Console& con) {
    const TimeOffset o = estimate_time_offset(grid_tracks(g));
    const std::string refusal = offset_refusal(o, c);
    if (!refusal.empty()) throw RunFailure{exit_implausible, refusal};
    const std::string text = offset_warning(o, c);
    if (!text.empty()) warn(con, text);
    return o;
}

}  // namespace tolvek
