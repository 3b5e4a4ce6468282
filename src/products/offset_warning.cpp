#include "products/offset_warning.hpp"

#include <cmath>
#include <cstdio>

#include "text/warnings.hpp"

namespace tolvek {
namespace {

// How close an offset must come to the leap seconds or to whole hours to be
// taken for them: well outside the estimate's scatter on a moving track.
constexpr double match = 0.5;

// The likely cause of an offset of `total` seconds (with the tshift given).
std::string cause(double total, int leap) {
    if (std::fabs(total + leap) <= match)
        return "GPS times look like UTC (" + std::to_string(leap) +
               " leap seconds behind GPS time): read them with utc";
    if (std::fabs(total - leap) <= match)
        return "INS times look like UTC (" + std::to_string(leap) +
               " leap seconds behind the GPS times)";
    const double hours = std::round(total / 3600.0);
    if (hours != 0.0 && std::fabs(total - 3600.0 * hours) <= match)
        return "a whole number of hours (" + std::to_string(static_cast<long>(hours)) +
               " h): are the times of one track in a time zone?";
    return {};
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

std::string offset_warning(const TimeOffset& o, const OffsetCheck& c) {
    const double size = std::fabs(o.seconds);
    if (!o.estimated || !(size > c.warn_above) || !(size > 3.0 * o.sd)) return {};
    std::string text = "the GPS times run " + seconds_text(size) + " s (+-" +
                       seconds_text(o.sd, 3) + ") " + (o.seconds > 0.0 ? "ahead of" : "behind") +
                       " the INS times";
    if (c.tshift != 0.0) text += " after the tshift of " + seconds_text(c.tshift) + " s";
    text += " (the INS-GPS differences follow the velocity)";
    const double total = c.tshift + o.seconds;
    const std::string why = cause(total, c.leap_seconds);
    if (!why.empty()) text += "; " + why;
    return text + "; tshift " + seconds_text(total) + " (or tshift auto) aligns them";
}

TimeOffset check_time_offset(const Grid& g, const OffsetCheck& c, Console& con) {
    const TimeOffset o = estimate_time_offset(grid_tracks(g));
    const std::string text = offset_warning(o, c);
    if (!text.empty()) warn(con, text);
    return o;
}

}  // namespace tolvek
