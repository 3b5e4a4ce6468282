#include "input/gps_pass.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "grid/gps_day.hpp"
#include "input/input_warnings.hpp"
#include "input/refusals.hpp"
#include "text/failure.hpp"
#include "text/fixed_form.hpp"

namespace tolvek {
namespace {

// Records after the window's end that are read on, looking for one back
// inside it. A file that goes on past the window costs no more than these.
constexpr int jump_lookahead = 4;

// An end of the GPS track this far before the window's end (s) is warned
// about: a minute is far beyond a receiver's dropout, and the smoothing
// spreads each difference over about tau seconds, so that a shorter end
// without GPS barely changes what is draped.
double early_end_limit(double tau) {
    return std::fmax(60.0, 2.0 * tau);
}

// hr: hours of the day of the first record; sec: the same in seconds.
void start_line(Console& con, double hr, double sec) {
    char line[64];
    char* p = put_text(line, "GPS data start (dechr and sec): ");
    p = put_real(p, hr, 7, 2);
    p = put_real(p, sec, 13, 6);
    con.line({line, static_cast<std::size_t>(p - line)});
}

// One pass over a GPS source, record by record.
template <class Source>
class Pass {
  public:
    Pass(Source& in, const Params& p, Grid& g, Console& con)
        : in_(in), p_(p), g_(g), con_(con), r_(in.values()), shared_(g.n) {}

    GpsPassed run();

  private:
    bool read();
    bool back_in_window();
    bool peek();
    void place();
    void warn_early_end() const;

    Source& in_;
    const Params& p_;
    Grid& g_;
    Console& con_;
    const formats::GpsFix& r_;
    SpreadRecords spread_;
    SharedSeconds shared_;
    JumpsAhead jumps_;
    std::int64_t count_ = 0;
    GpsDay day_;       // that of the first record, removed from every time
    double th_ = 0.0;  // the record's time, decimal hours on the INS time scale
    double in_line_ = -std::numeric_limits<double>::infinity();  // th_ of the last record taken
    struct {
        bool any = false;
        double hours = 0.0;  // as th_
        double time = 0.0;   // s, as the file gives it
        long line = 0;
    } last_placed_;
};

template <class Source>
GpsPassed Pass<Source>::run() {
    con_.line("- reading GPS data");
    in_.start();
    while (read()) {
        spread_.check(in_.lines());
        ++count_;
        // The rest of the file lies after the window.
        if (!(th_ < g_.start) && th_ > g_.end && !back_in_window()) break;
        if (p_.strict) check_record(r_, in_.name(), Source::unit, in_.lines().first);
        place();
        in_line_ = th_;
    }
    con_.line("no of gps data read: ", count_);
    spread_.warn(con_, in_.name(), in_.layout_size());
    shared_.warn(con_, in_.name(), Source::unit);
    jumps_.warn(con_, in_.name(), Source::unit);
    warn_early_end();
    return {count_, day_.start()};
}

// The next record and its time on the INS time scale.
template <class Source>
bool Pass<Source>::read() {
    if (!in_.next()) return false;
    if (count_ == 0) day_ = GpsDay(r_.time);
    double sec = day_.seconds(r_.time);  // seconds from the first record's day
    double hr = day_.hours(r_.time);     // the same in hours
    if (count_ == 0) start_line(con_, hr, sec);
    th_ = hr - p_.tshift;
    return true;
}

// At a record after the window's end: whether one of the next few records
// comes back to it, going on from the records before, so that those after
// the end are out of line. They are passed over, their values unchecked (the
// dialogue says so and ends its pass, as it always did). A record back
// before those (a file that starts over) ends the pass as the end does.
template <class Source>
bool Pass<Source>::back_in_window() {
    const long line = in_.lines().first;
    const double time = r_.time;
    std::int64_t ahead = 1;  // records after the end so far
    while (peek()) {
        if (!(th_ > g_.end)) {
            if (!(th_ >= in_line_)) return false;
            if (!p_.strict) {
                warn_jump_ends_pass(con_, in_.name(), Source::unit, line, time);
                return false;
            }
            jumps_.note(line, time, ahead);
            count_ += ahead;
            spread_.check(in_.lines());
            return true;
        }
        if (++ahead > jump_lookahead) break;
    }
    return false;
}

// The next record when it can be read; else the pass ends there as it would
// have without looking ahead.
template <class Source>
bool Pass<Source>::peek() {
    try {
        return read();
    } catch (const RunFailure&) {
        return false;
    }
}

// The record stored at its nearest grid point, when the grid has one.
template <class Source>
void Pass<Source>::place() {
    if (th_ < g_.start) return;
    const double at = (th_ - g_.t0) * 3600.0;  // seconds from t0
    std::int32_t i = nearest(at) + g_.first;
    if (i < 1 || i > g_.n) return;
    g_.gdt[i] = at - (i - g_.first);
    shared_.note(i, in_.lines().first);
    g_.glat[i] = r_.lat;
    g_.glon[i] = r_.lon;
    g_.gh[i] = r_.h;
    last_placed_ = {true, th_, r_.time, in_.lines().first};
}

template <class Source>
void Pass<Source>::warn_early_end() const {
    if (!last_placed_.any) return;
    const double seconds = (p_.t1 - last_placed_.hours) * 3600.0;
    if (!(seconds > early_end_limit(p_.tau))) return;
    warn_gps_ends_early(con_, in_.name(), Source::unit, last_placed_.line, last_placed_.time,
                        seconds);
}

}  // namespace

template <class Source>
GpsPassed gps_pass(Source& in, const Params& p, Grid& g, Console& con) {
    return Pass<Source>(in, p, g, con).run();
}

template GpsPassed gps_pass(TextGps&, const Params&, Grid&, Console&);
template GpsPassed gps_pass(ColumnGps&, const Params&, Grid&, Console&);

}  // namespace tolvek
