// A flight longer than the dialogue's 12 h grid draped in one run, against
// the same flight draped in 12 h pieces, each with margins of many time
// constants so that its smoothing has settled where the piece begins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tolvek/tolvek.hpp"

namespace tolvek {
namespace {

constexpr double start = 36000.0;               // s of the day: 10:00
constexpr double duration = 30.0 * 3600.0;      // s
constexpr double metres_per_degree = 111320.0;  // enough to state a millimetre

// A slow survey track: the GPS at 1 Hz with metre noise and a 90 s outage
// across the 12 h mark, the INS at 1 Hz between the GPS seconds (so that
// each second lies between two INS records) with Schuler-like drifts of
// hundreds of metres.
struct Flight {
    InsTrack ins;
    GpsTrack gps;
};

Flight flight() {
    Flight f;
    std::uint64_t state = 12345;
    auto noise = [&] {  // uniform in [-0.5, 0.5)
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5;
    };
    const double outage = start + 12.0 * 3600.0 - 45.0;
    auto lat = [](double k) { return 56.0 + 0.2 * std::sin(k / 20000.0); };
    auto lon = [](double k) { return 9.0 + 0.3 * std::sin(k / 15000.0); };
    for (double k = -0.5; k <= duration + 0.5; ++k) {
        const double schuler = std::sin(2.0 * M_PI * k / 5064.0);
        f.ins.time.push_back(start + k);
        f.ins.lat.push_back(lat(k) + 250.0 * schuler / metres_per_degree);
        f.ins.lon.push_back(lon(k) + (180.0 * schuler + 0.02 * k) / metres_per_degree);
        f.ins.height.push_back(300.0 + 8.0 * schuler);
        for (auto* v : {&f.ins.a1, &f.ins.a2, &f.ins.a3, &f.ins.alt}) v->push_back(0.0);
    }
    for (double k = 0.0; k <= duration; ++k) {
        const double t = start + k;
        if (t >= outage && t < outage + 90.0) continue;
        f.gps.time.push_back(t);
        f.gps.lat.push_back(lat(k) + noise() / metres_per_degree);
        f.gps.lon.push_back(lon(k) + noise() / metres_per_degree);
        f.gps.height.push_back(300.0 + 2.0 * noise());
    }
    return f;
}

DrapeResult drape_window(const Flight& f, double from, double to, double margin) {
    DrapeOptions o;
    o.window = Window{from, to};
    o.tau = 60.0;
    o.margin = margin;
    return drape(f.ins.columns(), f.gps.columns(), o);
}

// Largest separation in metres between the pieces' records and the same
// records of the whole run.
double largest_separation(const DrapedTrack& whole, const DrapedTrack& piece) {
    double largest = 0.0;
    for (std::size_t k = 0; k < piece.size(); ++k) {
        const auto at = std::lower_bound(whole.time.begin(), whole.time.end(), piece.time[k]);
        EXPECT_TRUE(at != whole.time.end() && *at == piece.time[k]) << piece.time[k];
        const std::size_t j = static_cast<std::size_t>(at - whole.time.begin());
        const double north = (piece.lat[k] - whole.lat[j]) * metres_per_degree;
        const double east = (piece.lon[k] - whole.lon[j]) * metres_per_degree;
        const double up = piece.height[k] - whole.height[j];
        largest = std::max({largest, std::fabs(north), std::fabs(east), std::fabs(up)});
    }
    return largest;
}

TEST(LongWindow, ThirtyHoursMatchTheirTwelveHourPieces) {
    const Flight f = flight();
    // Margins of 40 tau at the flight's ends too, so that the whole run and
    // its outer pieces begin and end alike.
    const double margin = 40.0 * 60.0;
    const DrapeResult whole = drape_window(f, start, start + duration, margin);
    ASSERT_EQ(whole.differences.size(), static_cast<std::size_t>(duration) + 1);
    EXPECT_EQ(whole.report.filled_seconds, 90);

    const double twelve = 12.0 * 3600.0;
    std::size_t records = 0;
    for (double from = start; from < start + duration; from += twelve) {
        const double to = std::min(from + twelve - 1.0, start + duration);
        const DrapeResult piece = drape_window(f, from, to, margin);
        EXPECT_LT(largest_separation(whole.draped, piece.draped), 0.001) << from;
        records += piece.draped.size();
    }
    // The pieces leave out at most the record at each of their two seams.
    EXPECT_GE(records + 2, whole.draped.size());
}

// Beyond the longest grid the call stops and says where to split.
TEST(LongWindow, LongerThanTheLongestGridIsACapacityError) {
    const Flight f = flight();
    try {
        drape_window(f, start, start + 72.0 * 3600.0, 0.0);
        FAIL() << "draped a window of 72 h and a second";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), ErrorKind::capacity);
        EXPECT_NE(std::string(e.what()).find("more than the 72 h (259200 one-second points)"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace tolvek
