/*
 * Finds GPS outages from record times and reads those times from the GPS file that a dialogue file
 * names. gps_hours opens the file through gps_source, and find_gaps turns any list of times into
 * the stretches between records.
 */
#include "gaps.hpp"

#include <algorithm>
#include <filesystem>

#include "common/dialogue_file.hpp"
#include "common/tracks.hpp"
#include "grid/constants.hpp"

namespace plot {

namespace {
constexpr double kGapFactor = 1.5;
// A floor of 1.5 s, given in hours, so that with one-second records a single missing record
// already counts as a gap.
constexpr double kShortestGap = 1.5 * tolvek::per_3600;  // h
}  // namespace

std::vector<Interval> find_gaps(const std::vector<double>& hours) {
    std::vector<Interval> gaps;
    // Fewer than three times give fewer than two spacings, which is too few for a median, so no
    // gaps are returned.
    if (hours.size() < 3) return gaps;
    std::vector<double> spacing;
    for (std::size_t i = 1; i < hours.size(); ++i) spacing.push_back(hours[i] - hours[i - 1]);
    auto middle = spacing.begin() + static_cast<std::ptrdiff_t>(spacing.size() / 2);
    // Only the spacing copy is reordered. For example, spacings of 1, 1, 1 and 5 s put 1 s at the
    // middle, which makes the threshold 1.5 s, so the 5 s stretch is a gap.
    std::nth_element(spacing.begin(), middle, spacing.end());
    const double threshold = std::max(kShortestGap, kGapFactor * *middle);
    for (std::size_t i = 1; i < hours.size(); ++i)
        if (hours[i] - hours[i - 1] > threshold) gaps.push_back({hours[i - 1], hours[i]});
    return gaps;
}

GpsSource gps_source(const std::string& dialogue_path) {
    const auto d = tools::read_dialogue_file(dialogue_path);
    const auto dir = std::filesystem::path(dialogue_path).parent_path();
    return {(dir / d.gpsfile).string(), d};
}

std::vector<double> gps_hours(const std::string& dialogue_path) {
    const auto source = gps_source(dialogue_path);
    tools::GpsReader reader(source.path, source.dialogue);
    std::vector<double> hours;
    tools::GpsFix fix;
    while (reader.next(fix)) hours.push_back(fix.hours);
    return hours;
}

}  // namespace plot
