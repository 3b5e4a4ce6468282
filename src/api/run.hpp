#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "api/window.hpp"
#include "grid/grid.hpp"
#include "grid/params.hpp"
#include "products/offset_warning.hpp"
#include "text/console.hpp"
#include "text/warnings.hpp"
#include "tolvek/drape.hpp"

namespace tolvek {

// What a run reads and where its products go: two files streamed by, or
// columns held in memory. The phases of a run call these in their order.
class RunTracks {
  public:
    virtual ~RunTracks() = default;

    // The first and last record times, decimal hours as the passes take
    // them, for a window taken from the span both tracks cover.
    virtual Span gps_span(const Params& p) = 0;
    virtual Span ins_span(Console& con) = 0;
    // The passes: GPS positions, then INS differences onto the grid; the INS
    // records of the window are kept for put(). Each returns its record count.
    virtual std::int64_t gps_pass(const Params& p, Grid& g, Console& con) = 0;
    virtual std::int64_t ins_pass(const Params& p, Grid& g, Console& con) = 0;
    virtual const std::string& gps_name() const = 0;
    // s, whole days: the start of each track's first day on its own scale.
    virtual double gps_day_start() const = 0;
    virtual double ins_day_start() const = 0;
    // The GPS week each track's times count from, when its file names its
    // date; -1 when not known. Known once the track's pass has read it.
    virtual long gps_week() const = 0;
    virtual long ins_week() const = 0;
    // ins_day_start() for a window given on a later day than the first: a
    // track read through a format reader is then read once beforehand.
    virtual double ins_day_for_window(Console&) { return ins_day_start(); }

    // The grid before its gaps are filled, for the quality of the draped
    // records when it is asked for.
    virtual void take_gaps(const Grid&, const Params&) {}
    // The window is too long for one run: nothing is draped.
    virtual void stop() {}
    // The products: the differences of the window and its draped records.
    virtual void put(const Grid& g, const Differences& d) = 0;
    // The run is complete: what it wrote takes its place.
    virtual void finish() {}
};

// A run's parameters: what the options say, in hours as the grid counts.
struct RunPlan {
    Params p;
    double tshift = 0.0;                     // s, as given: p.tshift in seconds
    std::optional<Window> window;            // s; none: the span both tracks cover
    std::optional<HourWindow> window_hours;  // h, when no window in seconds is given
    OffsetCheck check;                       // how the tracks' time offset is warned about
};

// The phases of a run, each once and in order: the window, the grid, the
// GPS and INS passes, the time-offset check, gap filling, smoothing, the
// products and the report. Failures throw RunFailure.
DrapeReport run_phases(RunTracks& tracks, RunPlan plan, Differences& d, Console& con,
                       HeldWarnings& held);

// The time offset the tracks show, from a run that reads them with nothing
// said, nothing refused and nothing written. Not estimated when the window is
// too long (the run itself then says so).
TimeOffset offset_of(RunTracks& tracks, RunPlan plan);

// The plan with tshift_auto's estimate added to tshift, said as a note (or a
// warning when it cannot be estimated); `first` reads the tracks a first time.
RunPlan with_estimated_tshift(RunTracks& first, RunPlan plan, Console& con);

}  // namespace tolvek
