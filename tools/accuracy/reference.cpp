/*
 * Reads a reference trajectory once, a record at a time, and gives its positions at increasing
 * times. detect_layout picks the reader from the value count of the first line holding any.
 * Reference keeps the records before_ and after_ around the time asked last, and at() slides them
 * forward through advance() and read(). It then takes a record as it is, reports outside or
 * in_gap, or blends the two records linearly.
 */
#include "reference.hpp"

#include <cmath>
#include <stdexcept>
#include <string_view>

#include "common/fields.hpp"
#include "common/text_source.hpp"

namespace accuracy {

namespace {

// Times read back from seven decimals of an hour lie within half a unit of that
// decimal of the time they came from; such a time takes the record as it is.
constexpr double kSameTime = 0.6e-7;  // h

// Size of the buffer that next_line reads each line of the head into.
constexpr std::size_t kHeadColumns = 4096;

bool separator(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == '\r';
}

// Counts runs of non-separator characters: " 1.5,,2\t3\r" gives 3, and a blank line gives 0.
int count_values(std::string_view line) {
    int values = 0;
    for (std::size_t i = 0; i < line.size();) {
        while (i < line.size() && separator(line[i])) ++i;
        if (i == line.size()) break;
        ++values;
        while (i < line.size() && !separator(line[i])) ++i;
    }
    return values;
}

}  // namespace

ReferenceLayout detect_layout(const std::string& path) {
    tools::TextSource source("reference file", path);
    char head[kHeadColumns];
    std::string_view line;
    while (tools::next_line(source.reader(), head, line)) {
        const int values = count_values(line);
        // Lines without values are skipped, so the first line that holds any decides the layout.
        if (values == 0) continue;
        if (values == 8) return ReferenceLayout::ins;
        if (values == 4) return ReferenceLayout::four_values;
        throw std::runtime_error("reference file " + path + ": its first line holds " +
                                 std::to_string(values) +
                                 " values; expected 8 (tolvek's INS layout) or 4 (time in "
                                 "seconds, latitude, longitude, height)");
    }
    throw std::runtime_error("reference file " + path + " holds no record");
}

std::string layout_text(ReferenceLayout layout) {
    return layout == ReferenceLayout::ins
               ? "tolvek's INS layout (8 values, time in decimal hours)"
               : "4 values: time in seconds (whole days removed, time shift applied as for GPS), "
                 "latitude, longitude, height";
}

Reference::Reference(const std::string& path, ReferenceLayout layout, const tolvek::Params& run,
                     double max_gap_s, const std::string& track)
    : max_gap_ms_(std::llround(max_gap_s * 1000.0)), track_(track) {
    if (layout == ReferenceLayout::ins) {
        ins_reader_ = std::make_unique<tools::TrackReader>("reference file", path);
    } else {
        // The four-value reader gets a copy of the run's parameters with gpshead cleared; the
        // caller's run is left as it is.
        tolvek::Params plain = run;
        plain.gpshead = false;
        four_reader_ = std::make_unique<tools::GpsReader>(path, plain, "reference file");
    }
    // The first record starts as the one after, with none before, so times before it are outside.
    have_after_ = read(after_);
}

Reference::~Reference() = default;

bool Reference::read(Sample& s) {
    if (ins_reader_) {
        tools::TrackRecord r;
        if (!ins_reader_->next(r)) return false;
        s = {r.hours, {r.lat, r.lon, r.height}};
    } else {
        tools::GpsFix f;
        if (!four_reader_->next(f)) return false;
        s = {f.hours, {f.lat, f.lon, f.height}};
    }
    // Counts the records read, so the third record read puts 3 in advance's complaint.
    ++records_;
    return true;
}

// Moves one record on: the record after becomes the one before.
bool Reference::advance() {
    before_ = after_;
    have_before_ = true;
    have_after_ = read(after_);
    // Equal times are refused too, so span in at() is never zero.
    if (have_after_ && !(after_.hours > before_.hours))
        throw std::runtime_error("reference file: the time of record " + std::to_string(records_) +
                                 " does not come after that of the record before");
    return have_after_;
}

Lookup Reference::at(double hours, ReferencePoint& point) {
    if (asked_ && hours < last_asked_)
        throw std::runtime_error(track_ + ": its times go back (" + tools::number_text(hours, 7) +
                                 " h after " + tools::number_text(last_asked_, 7) +
                                 " h); the scores need them in increasing order");
    asked_ = true;
    last_asked_ = hours;
    while (have_after_ && after_.hours < hours - kSameTime) advance();
    // After the loop, after_ is not earlier than hours by more than kSameTime; within kSameTime
    // either side, the record is taken without blending.
    if (have_after_ && std::fabs(after_.hours - hours) <= kSameTime) {
        point = after_.point;
        return Lookup::found;
    }
    // No record before means hours precedes the first record; no record after means it follows the
    // last.
    if (!have_before_ || !have_after_) return Lookup::outside;
    // For example, records 0.0002778 h apart give 0.0002778 x 3.6e6, which rounds to 1000 ms and
    // is not above a 1 s limit.
    const double span = after_.hours - before_.hours;
    // In whole milliseconds: the times of a gap's ends are rounded to the
    // decimals of the file, so a gap as long as --max-gap is not a hair longer.
    if (std::llround(span * 3.6e6) > max_gap_ms_) return Lookup::in_gap;
    // w lies between 0 and 1: a time halfway between the records gives 0.5, the mean of the two
    // positions.
    const double w = (hours - before_.hours) / span;
    const auto& a = before_.point;
    const auto& b = after_.point;
    point = {a.lat + w * (b.lat - a.lat), a.lon + w * (b.lon - a.lon),
             a.height + w * (b.height - a.height)};
    return Lookup::found;
}

}  // namespace accuracy
