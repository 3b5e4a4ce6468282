#include "report/plot/gaps.hpp"

#include <algorithm>
#include <filesystem>

#include "report/dialogue_file.hpp"
#include "report/tracks.hpp"
#include "tolvek/constants.hpp"
#include "tolvek/time_scale.hpp"

namespace plot {

namespace {
constexpr double kGapFactor = 1.5;
constexpr double kShortestGap = 1.5 * tolvek::per_3600;  // h

// The format of a GPS file; an Error when no format the library reads fits it.
tolvek::Format gps_format(tolvek::TrackFile& in) {
    if (tolvek::numbers_first(in.head())) return tolvek::Format::plain;
    return in.format(tolvek::TrackKind::gps);
}

// The GPS file a dialogue file names, read in the dialogue's layout.
tolvek::GpsTrack dialogue_gps(const std::string& dialogue_path, const tools::Run& d,
                              const tolvek::Messages& messages) {
    const auto dir = std::filesystem::path(dialogue_path).parent_path();
    return tools::read_gps_file("GPS file", (dir / d.gpsfile).string(),
                                tools::dialogue_gps_layout(d), messages);
}

}  // namespace

std::vector<Interval> find_gaps(const std::vector<double>& hours) {
    std::vector<Interval> gaps;
    if (hours.size() < 3) return gaps;
    std::vector<double> spacing;
    for (std::size_t i = 1; i < hours.size(); ++i) spacing.push_back(hours[i] - hours[i - 1]);
    auto middle = spacing.begin() + static_cast<std::ptrdiff_t>(spacing.size() / 2);
    std::nth_element(spacing.begin(), middle, spacing.end());
    const double threshold = std::max(kShortestGap, kGapFactor * *middle);
    for (std::size_t i = 1; i < hours.size(); ++i)
        if (hours[i] - hours[i - 1] > threshold) gaps.push_back({hours[i - 1], hours[i]});
    return gaps;
}

tolvek::GpsTrack read_gps_track(const std::string& path, double tshift_hours,
                                std::vector<double>& hours, const tolvek::Messages& messages) {
    tolvek::TrackFile in(path, "GPS file");
    tolvek::ReadOptions o;
    try {
        o.from = gps_format(in);
    } catch (const tolvek::Error& no_format) {
        // Not a track: the dialogue of a run, which names the GPS file.
        tools::Run d;
        try {
            d = tools::read_dialogue_file(path);
        } catch (const tolvek::Error&) {
            throw no_format;
        }
        auto gps = dialogue_gps(path, d, messages);
        hours = tolvek::gps_hours(gps, d.tshift);
        return gps;
    }
    auto gps = in.read_gps(o, messages);
    hours = tolvek::gps_hours(gps, tshift_hours);
    return gps;
}

}  // namespace plot
