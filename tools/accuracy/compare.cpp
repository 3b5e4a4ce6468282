#include "compare.hpp"

#include <cmath>

#include "common/pos_file.hpp"
#include "common/text_source.hpp"
#include "common/tracks.hpp"

namespace accuracy {

namespace {

using tools::kPosColumns, tools::parse_pos_line, tools::PosRecord;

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

void score(Reference& reference, double hours, double lat, double lon, double height,
           TrackScore& track) {
    tools::Offset e;
    if (error_of(reference, hours, lat, lon, height, track, e)) track.add(hours, e);
}

Reference reference_of(const Inputs& in, ReferenceLayout layout, const std::string& track) {
    return Reference(in.reference_path, layout, in.run, in.max_gap_s, track);
}

bool in_window(double hours, const Scores& s) {
    return hours >= s.t0 && hours <= s.t1;
}

void score_ins(const Inputs& in, Scores& s) {
    if (in.ins_path.empty()) return;
    auto reference = reference_of(in, s.layout, "INS file " + in.ins_path);
    tools::TrackReader reader("INS file", in.ins_path);
    for (tools::TrackRecord r; reader.next(r);) {
        if (!in_window(r.hours, s)) continue;
        ++s.ins_in_window;
        score(reference, r.hours, r.lat, r.lon, in.run.insalth ? r.alt_height : r.height, s.ins);
    }
}

void score_gps(const Inputs& in, Scores& s) {
    if (in.gps_path.empty()) return;
    auto reference = reference_of(in, s.layout, "GPS file " + in.gps_path);
    tools::GpsReader reader(in.gps_path, in.run);
    for (tools::GpsFix f; reader.next(f);)
        if (in_window(f.hours, s)) score(reference, f.hours, f.lat, f.lon, f.height, s.gps);
}

// Reads the readable lines of a draped file one after another.
class DrapedLines {
  public:
    DrapedLines(const std::string& path, long& unreadable)
        : source_("draped file", path), unreadable_(unreadable) {}

    bool next(PosRecord& record) {
        std::string_view line;
        while (tools::next_line(source_.reader(), line_, line)) {
            if (parse_pos_line(line, record)) return true;
            ++unreadable_;
        }
        return false;
    }

  private:
    tools::TextSource source_;
    char line_[kPosColumns];
    long& unreadable_;
};

// The first and last time of the draped file, the window when none is given.
void take_draped_span(const Inputs& in, Scores& s) {
    long unreadable = 0;
    DrapedLines lines(in.pos_path, unreadable);
    PosRecord r;
    if (!lines.next(r)) return;
    s.t0 = s.t1 = r.hours;
    while (lines.next(r)) s.t1 = r.hours;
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

void score_draped(const Inputs& in, Scores& s) {
    auto reference = reference_of(in, s.layout, "draped file " + in.pos_path);
    DrapedLines lines(in.pos_path, s.pos_unreadable);
    for (PosRecord r; lines.next(r);) {
        ++s.draped_records;
        tools::Offset e;
        if (!error_of(reference, r.hours, r.lat, r.lon, r.height, s.draped, e)) continue;
        s.draped.add(r.hours, e);
        part_of(r.hours, s).add(r.hours, e);
    }
}

}  // namespace

Scores compare_tracks(const Inputs& in) {
    Scores s;
    s.layout = detect_layout(in.reference_path);
    s.t0 = in.run.t0;
    s.t1 = in.run.t1;
    if (!in.window_given) take_draped_span(in, s);
    score_ins(in, s);
    score_gps(in, s);
    score_draped(in, s);
    return s;
}

}  // namespace accuracy
