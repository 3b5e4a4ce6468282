#include "api/run.hpp"

#include <cmath>
#include <memory>

#include "api/drape_plan.hpp"
#include "api/window_limit.hpp"
#include "conditioning/condition.hpp"
#include "formats/calendar.hpp"
#include "grid/constants.hpp"
#include "input/refusals.hpp"
#include "products/dif_file.hpp"
#include "products/offset_doubt.hpp"
#include "text/failure.hpp"

namespace tolvek {
namespace {

// The window in hours (found when none is given) and the grid set up over
// it. A window too long for the grid stops the run before anything is read
// twice.
std::unique_ptr<Grid> window_and_grid(RunTracks& tracks, const RunPlan& plan, Params& p,
                                      Console& con, HeldWarnings& held) {
    std::string taken;
    double day = 0.0;  // s: where the window's day starts
    if (plan.window) {
        const Window& w = *plan.window;
        day = set_window(p, w, w.start >= seconds_per_day ? tracks.ins_day_for_window(con) : 0.0);
    } else if (plan.window_hours) {
        p.t0 = plan.window_hours->t0;
        p.t1 = plan.window_hours->t1;
    } else {
        const Span gps = tracks.gps_span(p);
        const Span ins = tracks.ins_span(con);
        day = tracks.ins_day_start();
        taken = take_common_window(p, gps, ins, day, held);
    }
    auto g = std::make_unique<Grid>();
    if (!g->setup(p.t0, p.t1, p.margin, p.capacity)) {
        tracks.stop();
        throw RunFailure{exit_capacity, window_too_long(p, day)};
    }
    if (!taken.empty()) con.error(taken);
    held.release(con);  // the run goes on: the warnings held so far can be said
    return g;
}

// Both passes; tracks that cannot give a sound result end the run here,
// before an output is touched, unless the plan keeps to warnings.
void passes(RunTracks& tracks, const Params& p, Grid& g, Console& con, DrapeReport& r) {
    r.gps_read = tracks.gps_pass(p, g, con);
    r.ins_in_window = tracks.ins_pass(p, g, con);
    if (p.strict) check_passes(p, g, r.gps_read, tracks.gps_name());
}

// The day the draped hours count from, days from the GPS epoch: the INS
// track's first day when its file names its week, else the GPS track's, whose
// day the INS hours meet; -1 when neither does.
long draped_day(const RunTracks& tracks) {
    const auto day_of = [](long week, double day_start) {
        return week * formats::days_per_week + std::lround(day_start / seconds_per_day);
    };
    if (tracks.ins_week() >= 0) return day_of(tracks.ins_week(), tracks.ins_day_start());
    if (tracks.gps_week() >= 0) return day_of(tracks.gps_week(), tracks.gps_day_start());
    return -1;
}

// Says on which day the draped hours count, so that their times can be
// dated without arithmetic.
std::string day_note(long day) {
    const long week = day / formats::days_per_week;
    return "the draped hours count from " + formats::format_date(formats::date_of(day)) +
           " (GPS time), day " + std::to_string(day - week * formats::days_per_week) +
           " of GPS week " + std::to_string(week);
}

void report_window(DrapeReport& r, const RunTracks& tracks, const RunPlan& plan) {
    r.window_found = !plan.window && !plan.window_hours;
    const double day = tracks.ins_day_start();
    r.window =
        plan.window ? *plan.window : Window{day + plan.p.t0 * 3600.0, day + plan.p.t1 * 3600.0};
    r.gps_day_start = tracks.gps_day_start();
    r.ins_day_start = day;
    r.draped_day = draped_day(tracks);
}

}  // namespace

DrapeReport run_phases(RunTracks& tracks, RunPlan plan, Differences& d, Console& con,
                       HeldWarnings& held) {
    Params& p = plan.p;
    std::unique_ptr<Grid> g = window_and_grid(tracks, plan, p, con, held);
    DrapeReport report;
    passes(tracks, p, *g, con, report);
    plan.check.tshift = plan.tshift;
    const TimeOffset offset = check_time_offset(*g, plan.check, con);
    report.tshift = plan.tshift;
    report.time_offset_estimated = offset.estimated;
    report.time_offset = offset.seconds;
    report.time_offset_sd = offset.sd;

    d.day_start = tracks.ins_day_start();
    note_gaps(*g, d);
    tracks.take_gaps(*g, p);
    fill_gaps(*g, con);
    take_raw(*g, d);
    smooth(*g, p.tau, p.tau_up, con);
    const DriftReport drift = take_differences(*g, d);
    tracks.put(*g, d);
    report_drift(drift, con);
    tracks.finish();

    report_window(report, tracks, plan);
    if (report.draped_day >= 0) con.error(day_note(report.draped_day));
    for (std::uint8_t f : d.filled) report.filled_seconds += f;
    report.max_error = drift.posmax;
    report.max_error_after = drift.tposmax * 3600.0;
    report.drift = drift_rate(drift);
    return report;
}

TimeOffset offset_of(RunTracks& tracks, RunPlan plan) {
    const Messages none;
    Console quiet(none);
    HeldWarnings held;
    // Differences too large to be sound may be the very offset sought (a
    // time zone): the run that applies it refuses them if they stay.
    plan.p.strict = false;
    std::unique_ptr<Grid> g;
    try {
        g = window_and_grid(tracks, plan, plan.p, quiet, held);
    } catch (const RunFailure& f) {
        if (f.code == exit_capacity) return {};
        throw;
    }
    DrapeReport counts;
    passes(tracks, plan.p, *g, quiet, counts);
    return estimate_time_offset(grid_tracks(*g));
}

RunPlan with_estimated_tshift(RunTracks& first, RunPlan plan, Console& con) {
    const TimeOffset o = offset_of(first, plan);
    if (!o.estimated) {
        warn(con, "tshift auto: " + offset_doubt(o) + "; tshift " + seconds_text(plan.tshift) +
                      " s is used");
        return plan;
    }
    if (!significant(o)) {
        con.error("tshift auto: tshift " + seconds_text(plan.tshift) +
                  " s: the time offset estimated from the tracks, " + seconds_text(o.seconds, 3) +
                  " s (+-" + seconds_text(o.sd, 3) + "), lies within its uncertainty of zero");
        return plan;
    }
    plan.tshift += o.seconds;
    con.error("tshift auto: tshift " + seconds_text(plan.tshift) + " s (+-" +
              seconds_text(o.sd, 3) + "), the time offset estimated from the tracks");
    plan.p.tshift = plan.tshift * per_3600;
    return plan;
}

}  // namespace tolvek
