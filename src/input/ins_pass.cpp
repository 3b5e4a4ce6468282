#include "input/ins_pass.hpp"

#include <array>
#include <cmath>
#include <cstdint>

#include "grid/constants.hpp"
#include "input/input_warnings.hpp"
#include "input/lever_arm.hpp"
#include "input/refusals.hpp"
#include "text/failure.hpp"

namespace tolvek {
namespace {

// The previous record of the pair.
struct Previous {
    double x;        // grid position, points, as Grid::position gives it
    double lat;      // latitude, degrees
    double lon;      // longitude, degrees
    double h;        // height after the insalth choice, metres
    std::int32_t i;  // x truncated toward zero: the last grid point at or before the record
    Attitude att;    // a1, a2, a3
};

Attitude attitude_of(const InsValues& r) {
    return {r.a1, r.a2, r.a3};
}

bool has_attitude(const Attitude& a) {
    return a.roll != 0.0 || a.pitch != 0.0 || a.heading != 0.0;
}

// With a lever arm: the GPS fix at point i moved from the antenna to the INS
// reference point, turned with the INS attitude at the fix's time (its
// offset gdt from the point, within the pair of records prev and r, x this
// record's grid position). A fix that lacks a component cannot be moved and
// counts as none. Returns whether the pair has an attitude.
bool move_fix(Grid& g, std::int32_t i, const Previous& prev, double x, const InsValues& r,
              const double (&arm)[3]) {
    const Attitude now = attitude_of(r);
    const bool turned = has_attitude(prev.att) || has_attitude(now);
    if (!(g.glat[i] < present_below && g.glon[i] < present_below && g.gh[i] < present_below)) {
        g.glat[i] = g.glon[i] = g.gh[i] = rmiss;
        return turned;
    }
    const double u = (i + g.gdt[i] - prev.x) / (x - prev.x);
    const Geodetic at =
        ins_point({g.glat[i], g.glon[i], g.gh[i]}, arm, attitude_between(prev.att, now, u));
    g.glat[i] = at.lat;
    g.glon[i] = at.lon;
    g.gh[i] = at.h;
    return turned;
}

// INS position interpolated to point i between the previous and this record,
// minus the GPS position there, for each component that GPS has. x is this
// record's grid position (points, prev.x < i <= x), height its height after
// the insalth choice (metres).
void difference(Grid& g, std::int32_t i, const Previous& prev, double x, const InsValues& r,
                double height) {
    double dt = x - prev.x;
    double a = x - i;
    double b = i - prev.x;
    double lat = (a * prev.lat + b * r.lat) / dt;
    double lon = (a * prev.lon + b * r.lon) / dt;
    double h = (a * prev.h + b * height) / dt;
    if (g.glat[i] < present_below) {
        g.dlat[i] = lat - g.glat[i];
        g.coslat[i] = std::cos(g.glat[i] * degree);
    }
    if (g.glon[i] < present_below) g.dlon[i] = lon - g.glon[i];
    if (g.gh[i] < present_below) g.dh[i] = h - g.gh[i];
}

// The pass over any source; `keep` takes each record of the window.
template <class Source, class Keep>
std::int64_t pass(Source& in, const Params& p, Grid& g, Keep&& keep, Console& con) {
    con.line("- reading ins data");
    // A track without a record cannot give a sound result, as a GPS track
    // without one; the dialogue keeps its own code of a file that ended early.
    if (!in.next())
        throw RunFailure{p.strict ? exit_implausible : exit_file,
                         in.name() + " holds no complete INS record"};
    const InsValues& r = in.values();
    if (p.strict) check_record(r, in.name(), Source::unit, in.lines().first);
    double x = g.position(r.time);
    Previous prev{x, r.lat, r.lon, p.insalth ? r.alt : r.h, truncated(x), attitude_of(r)};
    InsChecks checks(r.time);
    checks.spread.check(in.lines());

    std::int64_t nins = 0;
    bool moved = false, attitude = false;  // fixes moved by the lever arm; an attitude among them
    while (in.next()) {
        checks.check(in.lines(), r.time);
        if (p.strict) check_record(r, in.name(), Source::unit, in.lines().first);
        double height = p.insalth ? r.alt : r.h;
        x = g.position(r.time);
        std::int32_t i = truncated(x);
        if (prev.i >= 1 && i <= g.n && prev.i < i) {
            if (p.lever_arm) {
                attitude |= move_fix(g, i, prev, x, r, p.lever);
                moved = true;
            }
            difference(g, i, prev, x, r, height);
        }
        // Only the asked window is draped; its margins serve the smoothing.
        if (prev.i >= g.first && i <= g.last) {
            keep(r);
            ++nins;
        }
        prev = Previous{x, r.lat, r.lon, height, i, attitude_of(r)};
    }
    if (moved && !attitude) refuse_no_attitude(in.name());
    con.line("number of ins data read in wanted time interval: ", nins);
    checks.warn(con, in.name(), Source::unit);
    if (p.strict)
        check_window_records(p, nins, checks.first_time(), checks.last_time(), in.name());
    else
        warn_window(con, p, nins, checks, in.name());
    return nins;
}

template <class Source>
std::int64_t buffered_pass(Source& in, const Params& p, Grid& g, InsBuffer& buffer, Console& con) {
    const std::int64_t n = pass(
        in, p, g, [&](const InsValues& r) { buffer.append(window_record(r, p.insalth)); }, con);
    buffer.rewind();
    return n;
}

}  // namespace

std::int64_t ins_pass(TextIns& in, const Params& p, Grid& g, InsBuffer& buffer, Console& con) {
    return buffered_pass(in, p, g, buffer, con);
}

std::int64_t ins_pass(FormatIns& in, const Params& p, Grid& g, InsBuffer& buffer, Console& con) {
    return buffered_pass(in, p, g, buffer, con);
}

std::int64_t ins_pass(SpooledIns& in, const Params& p, Grid& g, InsBuffer& buffer, Console& con) {
    return buffered_pass(in, p, g, buffer, con);
}

std::int64_t ins_pass(ColumnIns& in, const Params& p, Grid& g, WindowRows& rows, Console& con) {
    return pass(
        in, p, g, [&](const InsValues&) { rows.push_back(in.row()); }, con);
}

}  // namespace tolvek
