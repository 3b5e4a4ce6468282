/*
 * Turns the public drape options into a run plan, refusing each out-of-range option as a usage
 * failure that names it. It converts the window bounds into decimal hours of the INS day and picks
 * the leap seconds of a reading. drape_plan() keeps the window in seconds. set_window() is called
 * later, once the INS day start is known, to fill the plan's t0 and t1.
 */
#include "api/drape_plan.hpp"

#include <cmath>
#include <string>

#include "formats/calendar.hpp"
#include "formats/leap_seconds.hpp"
#include "formats/track_output.hpp"
#include "grid/constants.hpp"
#include "text/failure.hpp"

namespace tolvek {
namespace {

[[noreturn]] void out_of_range(const std::string& what) {
    throw RunFailure{exit_usage, what};
}

// Returns the value, so a check can wrap its own range test.
double finite(const char* name, double v) {
    if (!std::isfinite(v)) out_of_range(std::string(name) + " must be a finite number");
    return v;
}

void check_window(double start, double end, bool ordered) {
    finite("the window's start", start);
    finite("the window's end", end);
    // Only under refuse_unsound is a reversed window refused; otherwise it passes here.
    if (ordered && !(end >= start))
        out_of_range("the window ends before it starts: were its start and end swapped?");
}

void take_lever_arm(const LeverArm& arm, Params& p) {
    finite("lever_arm x", arm.x);
    finite("lever_arm y", arm.y);
    finite("lever_arm z", arm.z);
    // Takes the arm's whole length. For example, (30, 40, 0) is 50 m. The negated test also
    // refuses a NaN length.
    if (!(std::hypot(arm.x, arm.y, arm.z) <= longest_lever_arm))
        out_of_range("lever_arm must be at most 100 m long (metres, body frame)");
    p.lever_arm = true;
    p.lever[0] = arm.x;
    p.lever[1] = arm.y;
    p.lever[2] = arm.z;
}

}  // namespace

RunPlan drape_plan(const DrapeOptions& o) {
    if (!o.tau)
        out_of_range(
            "tau is required: the draping time constant in seconds (0 turns the "
            "smoothing off)");
    if (!(finite("tau", *o.tau) >= 0.0)) out_of_range("tau must not be negative");
    if (o.tau_up && !(finite("tau_up", *o.tau_up) >= 0.0))
        out_of_range("tau_up must not be negative");
    if (!(finite("margin", o.margin) >= 0.0)) out_of_range("margin must not be negative");
    // These two are not passed through finite(). The negated comparison still refuses NaN, because
    // NaN fails any comparison.
    if (!(o.max_difference > 0.0)) out_of_range("max_difference must be positive");
    if (!(o.offset_warn >= 0.0)) out_of_range("offset_warn must not be negative");
    if (!(o.grid_points >= 1 && o.grid_points <= long_grid_points))
        out_of_range("grid_points must be 1 to " + std::to_string(long_grid_points));
    if (o.window) check_window(o.window->start, o.window->end, o.refuse_unsound);
    // window_hours is checked and used only when no window in seconds is given; window wins.
    if (o.window_hours && !o.window)
        check_window(o.window_hours->t0, o.window_hours->t1, o.refuse_unsound);
    RunPlan plan;
    Params& p = plan.p;
    p.strict = o.refuse_unsound;
    p.max_difference = o.max_difference;
    p.tau = *o.tau;
    p.tau_up = o.tau_up.value_or(p.tau);
    p.keep_ins_height = o.keep_ins_height;
    if (o.lever_arm) take_lever_arm(*o.lever_arm, p);
    plan.tshift = finite("tshift", o.tshift.value_or(0.0));
    p.tshift = plan.tshift * per_3600;
    // Rounds the margin up, so a margin of 2.1 s becomes 3 s.
    p.margin = std::ceil(o.margin);  // the grid moves in whole seconds
    p.insalth = o.alt_height;
    p.capacity = o.grid_points;
    p.resample_fast_gps = o.resample_fast_gps;
    plan.window = o.window;
    if (!o.window) plan.window_hours = o.window_hours;
    plan.check.warn_above = o.offset_warn;
    // An unsound time offset is refused only in strict runs where the user neither gave a tshift
    // nor asked for one to be estimated.
    plan.check.refuse = o.refuse_unsound && !o.tshift && !o.tshift_auto;
    return plan;
}

// A bound in decimal hours: the hours of tolvek's INS layout (10 decimals)
// when they give back the seconds exactly, as seconds made from decimal
// hours do, so that a window typed in hours is the one typed; else the
// seconds divided as a clock time's are (10:10 is 36600 s / 3600).
double bound_hours(double seconds, double day_start) {
    const double s = seconds - day_start;
    const double layout = formats::layout_hours(seconds, day_start);
    return layout * 3600.0 == s ? layout : s / 3600.0;
}

double set_window(Params& p, const Window& w, double ins_day_start) {
    // The window counts from the INS day start only when that start is positive and the window
    // starts at or after it. With a day start of 86400, a start of 90000 gives day 86400 and t0 of
    // 1 h, and a start of 3600 gives day 0 and also t0 of 1 h.
    const double day = ins_day_start > 0.0 && w.start >= ins_day_start ? ins_day_start : 0.0;
    p.t0 = bound_hours(w.start, day);
    p.t1 = bound_hours(w.end, day);
    return day;
}

int leap_seconds_of(const ReadOptions& r, int known) {
    if (r.leap_seconds) return *r.leap_seconds;
    // A date is turned into GPS days and looked up in the loaded leap-second table.
    if (r.date) return formats::LeapSeconds::load().at(formats::gps_days(*r.date));
    return known;
}

}  // namespace tolvek
