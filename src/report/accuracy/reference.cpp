/*
 * Reads a reference trajectory and gives its position at the times of a track, interpolating
 * linearly between records. detect_kind opens the file and picks one of three layouts: the INS
 * layout or four values by counting the values on the first line with text, or the library's own
 * GPS format detection when the file does not open with numbers. The Reference constructor reads
 * every record once and turns all times into decimal hours on the INS time scale. at() then walks
 * a single cursor forward, so each track must ask for its times in increasing order.
 */
#include "report/accuracy/reference.hpp"

#include <cmath>
#include <stdexcept>
#include <string_view>

#include "report/tracks.hpp"
#include "tolvek/convert.hpp"
#include "tolvek/fields.hpp"
#include "tolvek/time_scale.hpp"

namespace accuracy {

namespace {

constexpr const char* kRole = "reference file";

bool separator(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == '\r';
}

// Counts runs of characters that are not separators: "1.5, 2 ,3" gives 3, and a line of only
// separators gives 0.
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

// The values on the first line of `head` with any text; 0 when there is none.
int first_line_values(std::string_view head) {
    while (!head.empty()) {
        const auto end = head.find('\n');
        const int values = count_values(head.substr(0, end));
        // Stops at the first line with values, or at the last line (one with no newline after it)
        // even when that line is blank, which gives 0.
        if (values > 0 || end == std::string_view::npos) return values;
        head.remove_prefix(end + 1);
    }
    return 0;
}

tolvek::TrackFile open_reference(const std::string& path) {
    return tolvek::TrackFile(path, kRole);
}

ReferenceKind kind_of(tolvek::TrackFile& in, const std::string& path) {
    const std::string_view head = in.head();
    // A head that does not open with numbers goes to the library's GPS format detection rather
    // than being counted.
    if (!tolvek::numbers_first(head))
        return {ReferenceLayout::gps_format, in.format(tolvek::TrackKind::gps)};
    const int values = first_line_values(head);
    // Only the exact counts 8 and 4 are accepted; an empty file gives 0, and any other count is
    // reported with the number found.
    if (values == 8) return {ReferenceLayout::ins, tolvek::Format::ins_plain};
    if (values == 4) return {ReferenceLayout::four_values, tolvek::Format::plain};
    if (values == 0) throw std::runtime_error("reference file " + path + " holds no record");
    throw std::runtime_error("reference file " + path + ": its first line holds " +
                             std::to_string(values) +
                             " values; expected 8 (tolvek's INS layout) or 4 (time in "
                             "seconds, latitude, longitude, height)");
}

}  // namespace

ReferenceKind detect_kind(const std::string& path) {
    auto in = open_reference(path);
    return kind_of(in, path);
}

ReferenceLayout detect_layout(const std::string& path) {
    return detect_kind(path).layout;
}

std::string layout_text(const ReferenceKind& kind) {
    switch (kind.layout) {
        case ReferenceLayout::ins:
            return "tolvek's INS layout (8 values, time in decimal hours)";
        case ReferenceLayout::four_values:
            return "4 values: time in seconds (whole days removed, time shift applied as for "
                   "GPS), latitude, longitude, height";
        case ReferenceLayout::gps_format:
            break;
    }
    return std::string(tolvek::name_of(kind.format)) +
           " format, read as a GPS track: time in seconds (whole days removed, time shift applied "
           "as "
           "for GPS), latitude, longitude, height";
}

Reference::Reference(const std::string& path, const ReferenceKind& kind, const tools::Run& run,
                     double max_gap_s, const std::string& track, const tolvek::Messages& messages)
    : max_gap_ms_(std::llround(max_gap_s * 1000.0)), track_(track) {
    auto in = open_reference(path);
    tolvek::ReadOptions o;
    o.from = kind.format;
    if (kind.layout == ReferenceLayout::ins) {
        auto t = in.read_ins(o, messages);
        // INS times are already in hours; GPS-style times in seconds get their whole days removed
        // and run.tshift subtracted by gps_hours.
        hours_ = tolvek::ins_hours(t);
        lat_ = std::move(t.lat);
        lon_ = std::move(t.lon);
        height_ = std::move(t.height);
    } else {
        auto t = in.read_gps(o, messages);
        hours_ = tolvek::gps_hours(t, run.tshift);
        lat_ = std::move(t.lat);
        lon_ = std::move(t.lon);
        height_ = std::move(t.height);
    }
}

// Only the gps_format layout needs the file opened again to find its format; the other two layouts
// map to fixed formats.
Reference::Reference(const std::string& path, ReferenceLayout layout, const tools::Run& run,
                     double max_gap_s, const std::string& track)
    : Reference(path,
                layout == ReferenceLayout::gps_format ? detect_kind(path)
                : layout == ReferenceLayout::ins ? ReferenceKind{layout, tolvek::Format::ins_plain}
                                                 : ReferenceKind{layout, tolvek::Format::plain},
                run, max_gap_s, track) {}

// Moves one record on: the record after becomes the one before.
void Reference::advance() {
    ++after_;
    // Times must strictly increase: an equal time throws too, because of !(a > b), and so does a
    // NaN time.
    if (after_ < hours_.size() && !(hours_[after_] > hours_[after_ - 1]))
        throw std::runtime_error("reference file: the time of record " +
                                 std::to_string(after_ + 1) +
                                 " does not come after that of the record before");
}

Lookup Reference::at(double hours, ReferencePoint& point) {
    // The cursor never moves back, so a time earlier than the one asked before could not be found
    // and is refused.
    if (asked_ && hours < last_asked_)
        throw std::runtime_error(track_ + ": its times go back (" + tolvek::number_text(hours, 7) +
                                 " h after " + tolvek::number_text(last_asked_, 7) +
                                 " h); the scores need them in increasing order");
    asked_ = true;
    last_asked_ = hours;
    const std::size_t n = hours_.size();
    while (after_ < n && hours_[after_] < hours - kSameTime) advance();
    if (after_ < n && std::fabs(hours_[after_] - hours) <= kSameTime) {
        point = {lat_[after_], lon_[after_], height_[after_]};
        return Lookup::found;
    }
    // after_ == 0 means the time lies before the first record, and after_ == n means it lies after
    // the last one.
    if (after_ == 0 || after_ == n) return Lookup::outside;
    const std::size_t before = after_ - 1;
    const double span = hours_[after_] - hours_[before];
    // In whole milliseconds: the times of a gap's ends are rounded to the
    // decimals of the file, so a gap as long as --max-gap is not a hair longer.
    if (std::llround(span * 3.6e6) > max_gap_ms_) return Lookup::in_gap;
    // For records at 10.0 h and 10.0004 h, asking 10.0001 h gives w = 0.25, a quarter of the way
    // from the earlier record.
    const double w = (hours - hours_[before]) / span;
    point = {lat_[before] + w * (lat_[after_] - lat_[before]),
             lon_[before] + w * (lon_[after_] - lon_[before]),
             height_[before] + w * (height_[after_] - height_[before])};
    return Lookup::found;
}

}  // namespace accuracy
