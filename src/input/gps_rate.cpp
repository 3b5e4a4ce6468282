/*
 * Tells a GPS track logged faster than once a second, whether the track is in memory or in a
 * file's first bytes, and rebuilds such a track on whole seconds through the readers' Resampler.
 * Both counters feed one SecondCount. It rounds each time and compares it only with the second of
 * the record just before, so a second that comes back later, after another, counts as a new one.
 */
#include "input/gps_rate.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "formats/resample.hpp"

namespace tolvek {
namespace {

// Counts the grid seconds that more than one record in a row falls on.
class SecondCount {
  public:
    // For example, times 10.0, 10.2, 10.4 and 11.1 round to 10, 10, 10 and 11. That gives seconds
    // 2 and shared 1, because counted_ keeps the third record from counting second 10 a second
    // time.
    void add(double time) {
        const double second = std::round(time);
        const bool again = any_ && second == last_;
        if (!again) ++seen_.seconds;
        if (again && !counted_) ++seen_.shared;
        counted_ = again;
        last_ = second;
        any_ = true;
    }
    GridSeconds seen() const { return seen_; }

  private:
    double last_ = 0.0;
    bool any_ = false;
    bool counted_ = false;  // the second of the last record is counted
    GridSeconds seen_;
};

// The `index`-th blank-separated value of `line` (0-based), if it is a number.
bool value_at(std::string_view line, int index, double& v) {
    // A comma or carriage return separates values just as a blank does.
    constexpr std::string_view blanks = " \t\r,";
    std::size_t at = 0;
    for (int i = 0;; ++i) {
        at = line.find_first_not_of(blanks, at);
        if (at == std::string_view::npos) return false;
        const std::size_t end = std::min(line.find_first_of(blanks, at), line.size());
        if (i == index) {
            const auto r = std::from_chars(line.data() + at, line.data() + end, v);
            // The number must fill its whole token: "12x" fails the end test, and its line counts
            // for nothing.
            return r.ec == std::errc{} && r.ptr == line.data() + end;
        }
        at = end;
    }
}

}  // namespace

GridSeconds grid_seconds(const GpsTrack& track) {
    SecondCount count;
    for (const double t : track.time) count.add(t);
    return count.seen();
}

GridSeconds head_grid_seconds(std::string_view head, bool numbered) {
    SecondCount count;
    const int time_index = numbered ? 4 : 0;  // n lat lon height time / time lat lon height
    // The numbered layout's first line is its header, and it is never counted; std::exchange
    // clears the flag after that line.
    bool header = numbered;
    // A last line without a newline may be a record cut short by the head's end, so it is left
    // out.
    for (std::size_t end; (end = head.find('\n')) != std::string_view::npos;) {
        const std::string_view line = head.substr(0, end);
        head.remove_prefix(end + 1);
        double t = 0.0;
        if (std::exchange(header, false) || !value_at(line, time_index, t)) continue;
        count.add(t);
    }
    return count.seen();
}

GpsTrack on_whole_seconds(const GpsTrack& track, double max_gap) {
    formats::Resampler resampler(max_gap);
    GpsTrack out;
    out.week = track.week;
    const auto keep = [&out](const formats::GpsFix& f) {
        out.time.push_back(f.time);
        out.lat.push_back(f.lat);
        out.lon.push_back(f.lon);
        out.height.push_back(f.h);
    };
    for (std::size_t i = 0; i < track.size(); ++i) {
        formats::GpsFix fix;
        fix.time = track.time[i];
        fix.lat = track.lat[i];
        fix.lon = track.lon[i];
        fix.h = track.height[i];
        // The resampler calls keep for each fix it puts out, and out grows as the fixes are
        // pushed.
        resampler.push(fix, keep);
    }
    return out;
}

}  // namespace tolvek
