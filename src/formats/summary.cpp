#include "formats/summary.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "formats/calendar.hpp"
#include "grid/constants.hpp"

namespace tolvek::formats {

namespace {

// The whole text, however long a value makes it (a rate of a track whose
// times hardly differ runs to hundreds of digits).
std::string format(const char* pattern, auto... values) {
    const int length = std::snprintf(nullptr, 0, pattern, values...);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), pattern, values...);
    text.pop_back();
    return text;
}

// A GPS time of the conversion's scale as a calendar date and time of day.
std::string calendar(long week, double t, int leap) {
    const double s = t - leap;
    const double days = std::floor(s / 86400.0);
    const double sod = s - days * 86400.0;
    const Date d = date_of(week * 7 + static_cast<long>(days));
    const int h = static_cast<int>(sod / 3600.0);
    const int m = static_cast<int>((sod - h * 3600.0) / 60.0);
    return format_date(d) + format(" %02d:%02d:%06.3f", h, m, sod - h * 3600.0 - m * 60.0);
}

// GPS - UTC, s, at the GPS time t: the count of the UTC day of t, found in
// two steps so that the seconds around a leap second get the older count.
int utc_offset(const SummaryFacts& f, double t) {
    if (f.leap == nullptr) return 0;
    auto day = [&](double s) { return f.week * 7 + static_cast<long>(std::floor(s / 86400.0)); };
    return f.leap->at(day(t - f.leap->at(day(t))));
}

double hours_of(const SummaryFacts& f, double t) {
    if (f.times_in_hours) return t;
    return (t - static_cast<double>(f.day) * tolvek::seconds_per_day) * tolvek::per_3600;
}

void time_lines(std::string& out, const SummaryFacts& f) {
    const Span& k = f.kept;
    if (f.times_in_hours) {
        out += format("  time: %.7f to %.7f h (already tolvek's hours)\n", k.first, k.last);
        if (f.utc_converted) out += "        " + utc_note(f) + "\n";
        return;
    }
    if (f.week >= 0) {
        out +=
            format("  time: GPS week %ld, %.3f to %.3f s of the week\n", f.week, k.first, k.last);
        out += "        GPST " + calendar(f.week, k.first, 0) + " to " +
               calendar(f.week, k.last, 0) + "\n        UTC  " +
               calendar(f.week, k.first, utc_offset(f, k.first)) + " to " +
               calendar(f.week, k.last, utc_offset(f, k.last)) +
               format(" (GPS - UTC = %d s at the end)\n", utc_offset(f, k.last));
    } else {
        out += format("  time: %.3f to %.3f s (the file names no GPS week)\n", k.first, k.last);
    }
    if (f.utc_converted) out += "        " + utc_note(f) + "\n";
    out += format("  tolvek hours: %.7f to %.7f (whole days removed: %ld%s)\n",
                  hours_of(f, k.first), hours_of(f, k.last), f.day,
                  f.ins ? (f.day_given ? ", set by day" : ", the first record's; set with day")
                        : ", as tolvek does");
}

// The whole seconds the records written cover, cut to the longest window
// the dialogue takes; records that lie between two whole seconds cover none.
void window_line(std::string& out, const SummaryFacts& f) {
    const double s0 = std::ceil(hours_of(f, f.written.first) * 3600.0 - 1e-6);
    double s1 = std::floor(hours_of(f, f.written.last) * 3600.0 + 1e-6);
    if (!(s1 >= s0)) {
        out +=
            "  window for tolvek: none; the records written lie between two whole seconds, and "
            "tolvek drapes on whole seconds (a longer track is needed)\n";
        return;
    }
    const bool cut = s1 - s0 > tolvek::maxn - 1;
    if (cut) s1 = s0 + (tolvek::maxn - 1);
    out += format("  window for tolvek (t0 t1, hours): %.7f %.7f%s\n", s0 * tolvek::per_3600,
                  s1 * tolvek::per_3600, cut ? " (cut to the 12 h of the dialogue's grid)" : "");
}

}  // namespace

std::string utc_note(const SummaryFacts& f) {
    // A file with a GPS week dates its times; the others carry none.
    if (f.week < 0 && !f.undated_utc.empty()) return "UTC put on GPS time: " + f.undated_utc;
    return "UTC put on GPS time with " + f.leap->source();
}

std::string summary(const Tally& tally, const SummaryFacts& f) {
    std::string out = f.program.empty() ? "read as " + f.format + "\n"
                                        : f.program + ": " + f.format + ", " + f.input + "\n";
    if (!f.columns.empty()) out += "  columns: " + f.columns + "\n";
    out += format("  records: %ld read, %ld kept, %ld skipped", tally.read, tally.kept,
                  tally.total_skipped());
    if (tally.other > 0)
        out += format(", %ld %s other than GGA", tally.other,
                      tally.other > 1 ? "sentences" : "sentence");
    out += '\n';
    for (std::size_t i = 0; i < skip_kinds; ++i) {
        const auto& c = tally.skipped[i];
        if (c.count == 0) continue;
        out += format("    %ld %s (first at %s %ld)%s%s\n", c.count,
                      skip_text(static_cast<Skip>(i), c.count > 1),
                      f.format.starts_with("binary") ? "record" : "line", c.first,
                      c.note.empty() ? "" : ": ", c.note.c_str());
    }
    if (tally.kept == 0) return out;
    time_lines(out, f);
    const Span& k = f.kept;
    const double seconds = f.times_in_hours ? (k.last - k.first) * 3600.0 : k.last - k.first;
    const double step = f.times_in_hours ? k.largest_step * 3600.0 : k.largest_step;
    if (k.count > 1 && seconds > 0)
        out += format("  rate: %.2f records per second, longest interval %.3f s\n",
                      static_cast<double>(k.count - 1) / seconds, step);
    out += format("  written: %ld records%s to %s\n", tally.written,
                  f.resampled ? " on whole seconds" : "",
                  f.output.empty() ? "standard output" : ("\"" + f.output + "\"").c_str());
    if (tally.written == 0) return out;
    window_line(out, f);
    return out;
}

}  // namespace tolvek::formats
