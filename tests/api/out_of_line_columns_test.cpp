// Tracks in memory out of time order: a few rows out of line drape as the
// clean track does, shuffled rows and times that are no number are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tolvek/tolvek.hpp"

namespace tolvek {
namespace {

std::string scenario(const std::string& file) {
    return std::string(SCENARIO_DIR) + "/tau_positive/input/" + file;
}

// Each Tracks reads both scenario files afresh, so every case starts from unchanged columns and a
// change made by one case never reaches the next.
struct Tracks {
    InsTrack ins = read_ins(scenario("ins.dat"));
    GpsTrack gps = read_gps(scenario("gps.dat"));
};

// Only tau is set; the window and other options keep their defaults, so the clean and the changed
// tracks are draped alike.
DrapeResult drape_found_window(const Tracks& t) {
    DrapeOptions o;
    o.tau = 5.0;
    return drape(t.ins.columns(), t.gps.columns(), o);
}

// True when any warning of the report contains text, so a case can name just a distinctive part of
// a message.
bool said(const DrapeResult& r, const std::string& text) {
    return std::any_of(r.report.warnings.begin(), r.report.warnings.end(),
                       [&](const std::string& w) { return w.find(text) != std::string::npos; });
}

TEST(OutOfLineColumns, AFewRowsOutOfLineDrapeAsTheCleanTrack) {
    const Tracks clean;
    const DrapeResult c = drape_found_window(clean);
    const struct {
        const char* name;
        std::function<void(Tracks&)> change;
        const char* warning;  // or nullptr
        // False marks the INS-row cases, for which the filled-seconds bound below is not checked.
        bool gps = true;      // a GPS row: no other second without a difference
    } cases[] = {
        {"GPS row jumping ahead", [](Tracks& t) { t.gps.time[10] = 1e9; },
         "GPS track: 1 record whose time jumps ahead of the records around it passed over, at "
         "row 11 (t = 1e+09 s)"},
        {"GPS row a day late", [](Tracks& t) { t.gps.time[10] += 86400.0; },
         "passed over, at row 11"},
        {"last GPS row going back", [](Tracks& t) { t.gps.time.back() = t.gps.time[40]; }, nullptr},
        {"INS row jumping ahead", [](Tracks& t) { t.ins.time[100] += 3600.0; },
         "INS track, row 102: the time is not later than the record before", false},
        {"last INS row going back", [](Tracks& t) { t.ins.time.back() = t.ins.time[200]; },
         "INS track, row 512: the time is not later than the record before", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Tracks t;
        k.change(t);
        const DrapeResult r = drape_found_window(t);
        // At least 95 percent of the clean track's draped records must remain; multiplying both
        // sides avoids integer division, e.g. 200 clean records need 190.
        EXPECT_GE(r.draped.size() * 100, c.draped.size() * 95);
        if (k.gps) {  // at most the second of the row passed over lacks GPS
            EXPECT_LE(r.report.filled_seconds, c.report.filled_seconds + 1);
        }
        // A null warning, as in the last-GPS-row case, checks no message at all, only the sizes
        // above.
        if (k.warning) {
            EXPECT_TRUE(said(r, k.warning)) << r.report.warnings.size();
        }
    }
}

TEST(OutOfLineColumns, Refusals) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        std::function<void(Tracks&)> change;
        const char* says;
    } cases[] = {
        {"GPS time infinite", [&](Tracks& t) { t.gps.time[10] = inf; },
         "GPS track, row 11: the time is inf, not a finite number"},
        {"INS time not a number",
         [](Tracks& t) { t.ins.time[3] = std::numeric_limits<double>::quiet_NaN(); },
         "INS track, row 4: the time is nan"},
        {"GPS shuffled", [](Tracks& t) { std::reverse(t.gps.time.begin(), t.gps.time.end()); },
         "GPS track: the rows are not in time order (130 of 131 go back in time, the first at "
         "row 2); sort them by time"},
        {"INS shuffled",
         [](Tracks& t) {
             // Swapping each pair of neighbours makes every second row go back in time, far more
             // than a few rows out of line, so the track is refused rather than passed over.
             for (std::size_t i = 0; i + 1 < t.ins.size(); i += 2)
                 std::swap(t.ins.time[i], t.ins.time[i + 1]);
         },
         "INS track: the rows are not in time order"},
        {"first GPS row jumping ahead", [](Tracks& t) { t.gps.time[0] += 86400.0; },
         "GPS track, row 1: the time "},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Tracks t;
        k.change(t);
        // Drape returning normally fails the case, as does a refusal of another kind or with other
        // text.
        try {
            drape_found_window(t);
            ADD_FAILURE() << "not refused";
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), ErrorKind::bad_value);
            EXPECT_NE(std::string(e.what()).find(k.says), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace tolvek
