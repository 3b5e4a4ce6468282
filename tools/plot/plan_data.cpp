/*
 * Builds the plan view's data in two passes. read_track streams the draped track through a thinner
 * and returns its time span. read_gps then reads GPS fixes only up to the end of that span,
 * thinning them and passing their times to an OutageFinder. read_plan sets the reference to the
 * first kept track point between the passes, and read_gps replaces it with the first GPS fix it
 * accepts.
 */
#include "plan_data.hpp"

#include <algorithm>
#include <stdexcept>

#include "common/pos_file.hpp"
#include "common/text_source.hpp"
#include "common/tracks.hpp"
#include "gaps.hpp"

namespace plot {

namespace {

// Points held of each track: enough for a smooth line across the page.
constexpr std::size_t kTrackCap = 8000;
constexpr std::size_t kGpsCap = 4000;
constexpr std::size_t kLineRoom = 128;  // tells how long a foreign line is

constexpr const char* kExpected =
    "expected tolvek.pos lines of 70 columns: time, latitude, longitude, height and three "
    "values passed through";

// A line of kLineRoom characters or more does not fit the buffer, so its length cannot be told and
// it reads as longer than 127.
[[noreturn]] void refuse(const std::string& path, long line, std::size_t length) {
    const std::string size = length >= kLineRoom ? "longer than " + std::to_string(kLineRoom - 1)
                                                 : std::to_string(length);
    throw std::runtime_error(path + ": not a draped track file: line " + std::to_string(line) +
                             " is " + size + " characters long; " + kExpected);
}

struct Span {
    double start = 0.0, end = 0.0;  // hours
};

// Streams the draped track into the thinner; a line whose fields are not
// numbers (asterisks) lifts the line over it.
Span read_track(const std::string& path, PlanData& plan) {
    tools::TextSource source("draped file", path);
    TrackThinner thinner(kTrackCap);
    char text[kLineRoom];
    std::string_view line;
    tools::PosRecord r;
    Span span{0.0, 0.0};
    bool lifted = false;
    for (long number = 1; tools::next_line(source.reader(), text, line); ++number) {
        // Every line must have the fixed tolvek.pos length, and one wrong length refuses the whole
        // file.
        if (line.size() != tools::kPosLine) refuse(path, number, line.size());
        // A line of the right length whose fields do not parse is skipped, but it marks the next
        // kept point so the track line is broken over it.
        if (!tools::parse_pos_line(line, r)) {
            lifted = true;
            continue;
        }
        // The first record sets the span to its own time, and later ones only widen it, so the
        // span is right even if the times are out of order.
        span = plan.track_records == 0
                   ? Span{r.hours, r.hours}
                   : Span{std::min(span.start, r.hours), std::max(span.end, r.hours)};
        // The pen lifts only for a point after a skipped line, never for the first recorded point,
        // because nothing comes before it to join.
        thinner.add({r.hours, r.lat, r.lon, lifted && plan.track_records > 0});
        lifted = false;
        ++plan.track_records;
    }
    if (plan.track_records == 0) throw std::runtime_error(path + ": holds no draped position");
    plan.track = thinner.finish();
    return span;
}

void read_gps(const std::string& dialogue_path, Span span, PlanData& plan) {
    const auto source = gps_source(dialogue_path);
    tools::GpsReader reader(source.path, source.dialogue);
    TrackThinner thinner(kGpsCap);
    OutageFinder outages(span.start, span.end);
    tools::GpsFix fix;
    // Reading stops at the first fix past the span, and a fix that add refuses is neither counted
    // nor drawn.
    while (reader.next(fix) && !outages.past(fix.hours)) {
        if (!outages.add(fix.hours)) continue;
        // The first accepted fix replaces the draped reference set in read_plan.
        if (plan.gps_records++ == 0) {
            plan.ref_lat = fix.lat;
            plan.ref_lon = fix.lon;
        }
        thinner.add({fix.hours, fix.lat, fix.lon, false});
    }
    plan.gps = thinner.finish();
    plan.outages = outages.finish();
}

}  // namespace

PlanData read_plan(const std::string& pos_path, const std::string& dialogue_path) {
    PlanData plan;
    const Span span = read_track(pos_path, plan);
    // read_track has already thrown when no position parsed.
    plan.ref_lat = plan.track.front().lat;
    plan.ref_lon = plan.track.front().lon;
    read_gps(dialogue_path, span, plan);
    return plan;
}

}  // namespace plot
