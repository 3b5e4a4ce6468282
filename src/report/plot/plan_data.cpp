/*
 * Gathers the plan view's data. read_plan streams the draped track once, taking its time span and
 * thinned points. It then reads the GPS track, keeps the records within that span, thins them and
 * finds the outages over the span.
 */
#include "report/plot/plan_data.hpp"

#include <algorithm>
#include <stdexcept>

#include "report/plot/gaps.hpp"
#include "tolvek/draped_file.hpp"
#include "tolvek/read.hpp"
#include "tolvek/time_scale.hpp"

namespace plot {

namespace {

// Points held of each track: enough for a smooth line across the page.
constexpr std::size_t kTrackCap = 8000;
constexpr std::size_t kGpsCap = 4000;

struct Span {
    double start = 0.0, end = 0.0;  // hours
};

// Streams the draped track into the thinner; a line whose fields are not
// numbers (asterisks) lifts the line over it.
Span read_track(const std::string& path, PlanData& plan) {
    tolvek::DrapedFile file(path);
    TrackThinner thinner(kTrackCap);
    tolvek::DrapedRecord r;
    Span span{0.0, 0.0};
    bool lifted = false;
    for (bool readable; file.next(r, readable);) {
        if (!readable) {
            lifted = true;
            continue;
        }
        // The span is the least and greatest record time, so it does not rely on the draped
        // records being in time order.
        span = plan.track_records == 0
                   ? Span{r.time, r.time}
                   : Span{std::min(span.start, r.time), std::max(span.end, r.time)};
        // The first draped point is never lifted, since there is no line before it; unreadable
        // lines only lift the next readable point.
        thinner.add({r.time, r.lat, r.lon, lifted && plan.track_records > 0});
        lifted = false;
        ++plan.track_records;
    }
    if (plan.track_records == 0) throw std::runtime_error(path + ": holds no draped position");
    plan.track = thinner.finish();
    return span;
}

void take_gps(const tolvek::GpsTrack& gps, const std::vector<double>& hours, Span span,
              PlanData& plan) {
    TrackThinner thinner(kGpsCap);
    OutageFinder outages(span.start, span.end);
    // GPS times must rise: the loop stops at the first record past the span, and records before it
    // are skipped by add returning false.
    for (std::size_t k = 0; k < gps.size() && !outages.past(hours[k]); ++k) {
        if (!outages.add(hours[k])) continue;
        // The reference moves to the first GPS position inside the span.
        if (plan.gps_records++ == 0) {
            plan.ref_lat = gps.lat[k];
            plan.ref_lon = gps.lon[k];
        }
        thinner.add({hours[k], gps.lat[k], gps.lon[k], false});
    }
    plan.gps = thinner.finish();
    plan.outages = outages.finish();
}

}  // namespace

PlanData read_plan(const std::string& pos_path, const std::string& gps_path, double tshift_hours,
                   const tolvek::Messages& messages, const tolvek::ReadOptions* reading) {
    PlanData plan;
    const Span span = read_track(pos_path, plan);
    // read_track throws when no record is read; this draped reference stands when no GPS record
    // falls in the span.
    plan.ref_lat = plan.track.front().lat;
    plan.ref_lon = plan.track.front().lon;
    std::vector<double> hours;
    tolvek::GpsTrack gps;
    if (reading) {
        gps = tolvek::read_gps(gps_path, *reading, messages);
        hours = tolvek::gps_hours(gps, tshift_hours);
    } else {
        gps = read_gps_track(gps_path, tshift_hours, hours, messages);
    }
    take_gps(gps, hours, span, plan);
    return plan;
}

}  // namespace plot
