#include "input/gps_pass.hpp"

#include <array>
#include <cstdint>

#include "grid/constants.hpp"
#include "input/input_warnings.hpp"
#include "text/failure.hpp"
#include "text/fixed_form.hpp"

namespace tolvek {
namespace {

// The values of a GPS record, as read.
struct GpsRecord {
    std::int32_t number = 0;  // numbered layout only; not used
    double time = 0.0;  // seconds, whole days included (those of the first record are removed)
    double lat = 0.0;   // latitude, degrees
    double lon = 0.0;   // longitude, degrees
    double h = 0.0;     // height, metres; present_below or more marks a record without one
};

// hr: hours of the day of the first record; sec: the same in seconds.
void start_line(Console& con, double hr, double sec) {
    char line[64];
    char* p = put_text(line, "GPS data start (dechr and sec): ");
    p = put_real(p, hr, 7, 2);
    p = put_real(p, sec, 13, 6);
    con.line({line, static_cast<std::size_t>(p - line)});
}

}  // namespace

void gps_pass(FreeReader& in, const Params& p, Grid& g, Console& con) {
    con.line("- reading GPS data");
    if (p.gpshead) {
        ReadStatus header = in.skip_line();
        if (header == ReadStatus::end_of_file)
            throw RunFailure{exit_file, in.name() + " is empty: its header line is missing"};
        if (header == ReadStatus::bad_value) throw RunFailure{exit_bad_value, in.bad_message()};
    }

    GpsRecord r;
    const std::array<Target, 5> numbered = {integer_var(r.number), real_var(r.lat), real_var(r.lon),
                                            real_var(r.h), real_var(r.time)};
    const std::array<Target, 4> plain = {real_var(r.time), real_var(r.lat), real_var(r.lon),
                                         real_var(r.h)};
    const std::span<const Target> layout =
        p.gpshead ? std::span<const Target>(numbered) : std::span<const Target>(plain);

    SpreadRecords spread;
    SharedSeconds shared(g.n);
    std::int64_t count = 0;
    double iday = 0.0;  // whole days of the first record, removed from every time
    for (;;) {
        ReadStatus s = in.read(layout);
        if (s == ReadStatus::end_of_file) break;
        if (s == ReadStatus::bad_value) throw RunFailure{exit_bad_value, in.bad_message()};
        spread.check(in.record_lines());
        if (count == 0) iday = truncated(r.time * per_86400);
        double sec = r.time - iday * seconds_per_day;  // seconds from the first record's day
        double hr = sec * per_3600;                    // the same in hours
        if (count == 0) start_line(con, hr, sec);
        ++count;
        double th = hr - p.tshift;  // decimal hours, on the INS time scale
        if (th < g.start) continue;
        if (th > g.end) break;  // the rest of the file lies after the window
        std::int32_t i = nearest((th - g.t0) * 3600.0) + g.first;
        if (i < 1 || i > g.n) continue;
        shared.note(i, in.record_lines().first);
        g.glat[i] = r.lat;
        g.glon[i] = r.lon;
        g.gh[i] = r.h;
    }
    con.line("no of gps data read: ", count);
    spread.warn(con, in.name(), layout.size());
    shared.warn(con, in.name());
}

}  // namespace tolvek
