#include "report/accuracy/compare.hpp"

#include <cmath>

#include "report/tracks.hpp"
#include "tolvek/draped_file.hpp"
#include "tolvek/time_scale.hpp"

namespace accuracy {

namespace {

// The error of a record against the reference; false, and counted in `track`
// as left out, where the reference cannot tell.
bool error_of(Reference& reference, double hours, double lat, double lon, double height,
              TrackScore& track, tools::Offset& error) {
    ReferencePoint r;
    switch (reference.at(hours, r)) {
        case Lookup::outside:
            ++track.outside;
            return false;
        case Lookup::in_gap:
            ++track.in_gap;
            return false;
        case Lookup::found:
            break;
    }
    error = tools::offset_metres(lat, lon, height, r.lat, r.lon, r.height);
    return true;
}

// Scores one record of a track, and keeps its error for the comparison on the
// same records.
void score(Reference& reference, double hours, double lat, double lon, double height,
           TrackScore& track, TimedErrors& kept) {
    tools::Offset e;
    if (!error_of(reference, hours, lat, lon, height, track, e)) return;
    track.add(hours, e);
    kept.push_back({hours, e.north, e.east});
}

Reference reference_of(const Inputs& in, const ReferenceKind& kind, const std::string& track) {
    return Reference(in.reference_path, kind, in.run, in.max_gap_s, track, in.messages);
}

bool in_window(double hours, const Scores& s) {
    return hours >= s.t0 && hours <= s.t1;
}

void score_ins(const Inputs& in, Scores& s, TimedErrors& kept) {
    if (in.ins_path.empty()) return;
    auto reference = reference_of(in, s.reference, "INS file " + in.ins_path);
    tolvek::ReadOptions layout;
    if (in.from_dialogue) layout.from = tolvek::Format::ins_plain;
    const auto ins = tools::read_ins_file("INS file", in.ins_path, layout, in.messages);
    const auto& height = in.run.insalth ? ins.alt : ins.height;
    for (std::size_t k = 0; k < ins.size(); ++k) {
        if (!in_window(ins.time[k], s)) continue;
        ++s.ins_in_window;
        score(reference, ins.time[k], ins.lat[k], ins.lon[k], height[k], s.ins, kept);
    }
}

void score_gps(const Inputs& in, Scores& s, TimedErrors& kept) {
    if (in.gps_path.empty()) return;
    auto reference = reference_of(in, s.reference, "GPS file " + in.gps_path);
    tolvek::ReadOptions layout;
    if (in.run.gpshead || in.from_dialogue) layout = tools::dialogue_gps_layout(in.run);
    const auto gps = tools::read_gps_file("GPS file", in.gps_path, layout, in.messages);
    const auto hours = tolvek::gps_hours(gps, in.run.tshift);
    for (std::size_t k = 0; k < gps.size(); ++k)
        if (in_window(hours[k], s))
            score(reference, hours[k], gps.lat[k], gps.lon[k], gps.height[k], s.gps, kept);
}

// Reads the readable lines of a draped file one after another, counting the
// others.
class DrapedLines {
  public:
    DrapedLines(const std::string& path, long& unreadable) : file_(path), unreadable_(unreadable) {}

    bool next(tolvek::DrapedRecord& record) {
        for (bool readable; file_.next(record, readable);) {
            if (readable) return true;
            ++unreadable_;
        }
        return false;
    }

  private:
    tolvek::DrapedFile file_;
    long& unreadable_;
};

// The first and last time of the draped file, the window when none is given.
void take_draped_span(const Inputs& in, Scores& s) {
    long unreadable = 0;
    DrapedLines lines(in.pos_path, unreadable);
    tolvek::DrapedRecord r;
    if (!lines.next(r)) return;
    s.t0 = s.t1 = r.time;
    while (lines.next(r)) s.t1 = r.time;
}

// Whole milliseconds from one time to a later one: tolvek.pos writes seven
// decimals of an hour (0.36 ms), so a record written 60 s after the start is
// 60000 ms after it, not a rounding error before or after.
long long milliseconds(double from_hours, double to_hours) {
    return std::llround((to_hours - from_hours) * 3.6e6);
}

// The edge minutes hold what lies less than a minute from the window's ends.
TrackScore& part_of(double hours, Scores& s) {
    const auto edge = std::llround(kEdgeSeconds * 1000.0);
    if (milliseconds(s.t0, hours) < edge) return s.first_minute;
    if (milliseconds(hours, s.t1) < edge) return s.last_minute;
    return s.middle;
}

void score_draped(const Inputs& in, Scores& s, TimedErrors& kept) {
    auto reference = reference_of(in, s.reference, "draped file " + in.pos_path);
    DrapedLines lines(in.pos_path, s.pos_unreadable);
    for (tolvek::DrapedRecord r; lines.next(r);) {
        ++s.draped_records;
        tools::Offset e;
        if (!error_of(reference, r.time, r.lat, r.lon, r.height, s.draped, e)) continue;
        s.draped.add(r.time, e);
        part_of(r.time, s).add(r.time, e);
        kept.push_back({r.time, e.north, e.east});
    }
}

}  // namespace

Scores compare_tracks(const Inputs& in) {
    Scores s;
    s.reference = detect_kind(in.reference_path);
    s.t0 = in.run.t0;
    s.t1 = in.run.t1;
    if (!in.window_given) take_draped_span(in, s);
    TimedErrors ins, gps, draped;
    score_ins(in, s, ins);
    score_gps(in, s, gps);
    score_draped(in, s, draped);
    s.on_ins = on_input_records(draped, ins);
    s.on_gps = on_input_records(draped, gps);
    return s;
}

}  // namespace accuracy
