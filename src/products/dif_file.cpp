/*
 * Turns the grid's INS-GPS differences from g.first to g.last into metres north, east and up: into
 * a Differences series, into tolvek.dif lines or into a drift report. east also scales by the
 * grid's cosine of latitude. take_differences and the grid overload of write_dif_file count time
 * with the same real counter, so both give the same hours for each point.
 */
#include "products/dif_file.hpp"

#include <cmath>

#include "conditioning/rfill.hpp"
#include "grid/constants.hpp"
#include "text/fixed_form.hpp"

namespace tolvek {
namespace {

constexpr std::size_t line_length = dif_line::width + 2;  // and CR LF

template <const FixedField& F>
char* put(char* out, double v) {
    return put_field<F.width, F.decimals>(out, v);
}

std::size_t points(const Grid& g) {
    // A range with last before first gives no points instead of a wrapped count.
    return g.last >= g.first ? static_cast<std::size_t>(g.last - g.first + 1) : 0;
}

double north(const Grid& g, std::int32_t i) {
    return metres_per_degree * g.dlat[i];
}
double east(const Grid& g, std::int32_t i) {
    return metres_per_degree * (g.coslat[i] * g.dlon[i]);
}

}  // namespace

void note_gaps(const Grid& g, Differences& d) {
    d.filled.assign(points(g), 0);
    for (std::int32_t i = g.first, k = 0; i <= g.last; ++i, ++k)
        d.filled[k] =
            needs_filling(g.dlat[i]) || needs_filling(g.dlon[i]) || needs_filling(g.dh[i]);
}

void take_raw(const Grid& g, Differences& d) {
    d.raw_north.clear();
    d.raw_east.clear();
    d.raw_up.clear();
    for (std::int32_t i = g.first; i <= g.last; ++i) {
        d.raw_north.push_back(north(g, i));
        d.raw_east.push_back(east(g, i));
        d.raw_up.push_back(g.dh[i]);
    }
}

DriftReport take_differences(const Grid& g, Differences& d) {
    DriftReport r;
    d.time.clear();
    d.north.clear();
    d.east.clear();
    d.up.clear();
    double k = 0.0;  // a real counter, so the time is k/3600 exactly as rounded here
    for (std::int32_t i = g.first; i <= g.last; ++i, k += 1.0) {
        double hr = k * per_3600;
        double dn = north(g, i);
        double de = east(g, i);
        // For example, k = 90 with t0 = 2.0 gives (0.025 + 2.0) × 3600 = 7290 s after day_start.
        d.time.push_back(d.day_start + (hr + g.t0) * 3600.0);
        d.north.push_back(dn);
        d.east.push_back(de);
        d.up.push_back(g.dh[i]);
        double sep = std::sqrt(de * de + dn * dn);
        // The strict comparison keeps the first time the largest separation occurs.
        if (sep > r.posmax) {
            r.posmax = sep;
            r.tposmax = hr;
        }
    }
    return r;
}

namespace {

void put_line(OutputFile& out, double hours, double north, double east, double up) {
    char* p = out.reserve(line_length);
    p = put<dif_line::time>(p, hours);
    p = put<dif_line::north>(p, north);
    p = put<dif_line::east>(p, east);
    p = put<dif_line::up>(p, up);
    p = put_text(p, "\r\n");
    out.commit(p);
}

}  // namespace

void write_dif_file(const Grid& g, OutputFile& out) {
    double k = 0.0;  // counted as take_differences() counts, for the same times
    for (std::int32_t i = g.first; i <= g.last; ++i, k += 1.0)
        put_line(out, k * per_3600 + g.t0, north(g, i), east(g, i), g.dh[i]);
}

void write_dif_file(const Differences& d, OutputFile& out) {
    for (std::size_t k = 0; k < d.time.size(); ++k)
        put_line(out, (d.time[k] - d.day_start) * per_3600, d.north[k], d.east[k], d.up[k]);
}

double drift_rate(const DriftReport& r) {
    // Metres per hour times per_1852 gives nautical miles per hour; a maximum at t0 (tposmax 0)
    // gives 0.
    return r.tposmax > 0.0 ? r.posmax / r.tposmax * per_1852 : 0.0;
}

void report_drift(const DriftReport& r, Console& con) {
    // The negated test also leaves out a NaN time.
    if (!(r.tposmax > 0.0)) return;
    double rate = r.posmax / r.tposmax * per_1852;
    char line[64];
    char* p = put_text(line, "Maximum position error:");
    p = put_real(p, r.posmax, 8, 1);
    p = put_text(p, " m,");
    p = put_real(p, rate, 8, 2);
    p = put_text(p, " nm/hr");
    con.line({line, static_cast<std::size_t>(p - line)});
}

}  // namespace tolvek
