// Times and windows as people type them.
#include "tolvek/window_text.hpp"

#include <cmath>
#include <cstdint>
#include <string>

#include "api/drape_plan.hpp"
#include "grid/constants.hpp"
#include "text/failure.hpp"
#include "text/real_parse.hpp"

namespace tolvek {
namespace {

// A bare number above this many hours cannot be hours of a track's day: it
// is read as seconds of the GPS week.
constexpr double hours_per_week = 168.0;

bool parse_number(std::string_view text, double& out) {
    return parse_real(text.data(), text.data() + text.size(), out) == ParseStatus::ok;
}

// Whole minutes or hours: digits only, no sign.
bool parse_count(std::string_view text, std::int32_t& out) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    return parse_integer(text.data(), text.data() + text.size(), out) == ParseStatus::ok;
}

// hh:mm[:ss.s] as seconds of the day, exact for whole seconds.
bool clock_seconds(std::string_view all, std::size_t c1, double& seconds) {
    const std::size_t c2 = all.find(':', c1 + 1);
    std::int32_t h, m;
    double s = 0.0;
    if (!parse_count(all.substr(0, c1), h)) return false;
    if (!parse_count(all.substr(c1 + 1, c2 == std::string_view::npos ? c2 : c2 - c1 - 1), m) ||
        m > 59)
        return false;
    if (c2 != std::string_view::npos) {
        std::string_view sec = all.substr(c2 + 1);
        if (sec.empty() || sec.front() < '0' || sec.front() > '9') return false;
        if (!parse_number(sec, s) || !(s < 60.0)) return false;
    }
    seconds = h * 3600.0 + m * 60.0 + s;
    return true;
}

double bound(std::string_view text, bool& of_week) {
    double v;
    if (!parse_time(text, v, of_week))
        throw RunFailure{exit_usage, "cannot read \"" + std::string(text) +
                                         "\" as a time (decimal hours, hh:mm[:ss.s], or seconds "
                                         "of the GPS week: 138010s, or a number above 168)"};
    return v;
}

}  // namespace

bool parse_time(std::string_view text, double& seconds, bool& of_week) {
    of_week = false;
    if (text.size() > 1 && text.back() == 's' && text.find(':') == std::string_view::npos) {
        of_week = parse_number(text.substr(0, text.size() - 1), seconds);
        return of_week;
    }
    if (const std::size_t c1 = text.find(':'); c1 != std::string_view::npos)
        return clock_seconds(text, c1, seconds);
    double hours;
    if (!parse_number(text, hours)) return false;
    of_week = hours > hours_per_week;
    seconds = of_week ? hours : hours * 3600.0;
    return true;
}

// Bounds in seconds of the GPS week lose the whole days of the start, as the
// tracks' times lose those of their first records.
Window parse_window(std::string_view start, std::string_view end) {
    return with_errors([&] {
        bool s0 = false, s1 = false;
        Window w{bound(start, s0), bound(end, s1)};
        if (s0 != s1)
            throw RunFailure{exit_usage,
                             "give both bounds in hours (or hh:mm) or both in seconds of the week"};
        if (!s0) return w;
        const double days = std::trunc(w.start / seconds_per_day) * seconds_per_day;
        return Window{w.start - days, w.end - days};
    });
}

HourWindow hours_of(const Window& w) {
    return {bound_hours(w.start, 0.0), bound_hours(w.end, 0.0)};
}

}  // namespace tolvek
