#include "input/gps_pass.hpp"

#include <cstdint>

#include "grid/gps_day.hpp"
#include "input/input_warnings.hpp"
#include "input/refusals.hpp"
#include "text/fixed_form.hpp"

namespace tolvek {
namespace {

// hr: hours of the day of the first record; sec: the same in seconds.
void start_line(Console& con, double hr, double sec) {
    char line[64];
    char* p = put_text(line, "GPS data start (dechr and sec): ");
    p = put_real(p, hr, 7, 2);
    p = put_real(p, sec, 13, 6);
    con.line({line, static_cast<std::size_t>(p - line)});
}

}  // namespace

template <class Source>
GpsPassed gps_pass(Source& in, const Params& p, Grid& g, Console& con) {
    con.line("- reading GPS data");
    in.start();
    const formats::GpsFix& r = in.values();
    SpreadRecords spread;
    SharedSeconds shared(g.n);
    std::int64_t count = 0;
    GpsDay day;  // that of the first record, removed from every time
    while (in.next()) {
        spread.check(in.lines());
        if (p.strict) check_record(r, in.name(), Source::unit, in.lines().first);
        if (count == 0) day = GpsDay(r.time);
        double sec = day.seconds(r.time);  // seconds from the first record's day
        double hr = day.hours(r.time);     // the same in hours
        if (count == 0) start_line(con, hr, sec);
        ++count;
        double th = hr - p.tshift;  // decimal hours, on the INS time scale
        if (th < g.start) continue;
        if (th > g.end) break;                   // the rest of the file lies after the window
        const double at = (th - g.t0) * 3600.0;  // seconds from t0
        std::int32_t i = nearest(at) + g.first;
        if (i < 1 || i > g.n) continue;
        g.gdt[i] = at - (i - g.first);
        shared.note(i, in.lines().first);
        g.glat[i] = r.lat;
        g.glon[i] = r.lon;
        g.gh[i] = r.h;
    }
    con.line("no of gps data read: ", count);
    spread.warn(con, in.name(), in.layout_size());
    shared.warn(con, in.name(), Source::unit);
    return {count, day.start()};
}

template GpsPassed gps_pass(TextGps&, const Params&, Grid&, Console&);
template GpsPassed gps_pass(ColumnGps&, const Params&, Grid&, Console&);

}  // namespace tolvek
