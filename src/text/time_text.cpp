/*
 * Formats times given in decimal hours: clock_text rounds to tenths of a second and splits them
 * into hh:mm:ss, plain_seconds prints three decimals and strips trailing zeros, and span_text
 * joins both forms.
 */
#include "text/time_text.hpp"

#include <cmath>
#include <cstdio>

namespace tolvek {

std::string clock_text(double hours) {
    char text[64];
    // For example, 10.0005 h gives 360018 tenths, so 36001.8 s, s is 36001 and sec is 1.8, shown
    // as 10:00:01.8.
    const double all = std::round(std::fabs(hours) * 36000.0) / 10.0;  // s, to a tenth
    if (!(all < 1e9)) {
        std::snprintf(text, sizeof text, "%g h", hours);
        return text;
    }
    const long s = static_cast<long>(all);
    const double sec = all - static_cast<double>(s / 60 * 60);
    std::snprintf(text, sizeof text,
                  all == static_cast<double>(s) ? "%s%02ld:%02ld:%02.0f" : "%s%02ld:%02ld:%04.1f",
                  hours < 0.0 ? "-" : "", s / 3600, s / 60 % 60, sec);
    return text;
}

std::string plain_seconds(double s) {
    char text[64];
    if (!(std::fabs(s) < 1e15)) {
        std::snprintf(text, sizeof text, "%g", s);
        return text;
    }
    std::string t(text, static_cast<std::size_t>(std::snprintf(text, sizeof text, "%.3f", s)));
    // For example, "2.500" becomes "2.5", and "-0.000" becomes "-0" and then "0".
    t.erase(t.find_last_not_of('0') + 1);
    if (t.back() == '.') t.pop_back();
    return t == "-0" ? "0" : t;
}

std::string span_text(double first, double last) {
    return plain_seconds(first * 3600.0) + " to " + plain_seconds(last * 3600.0) + " s (" +
           clock_text(first) + " to " + clock_text(last) + ")";
}

}  // namespace tolvek
