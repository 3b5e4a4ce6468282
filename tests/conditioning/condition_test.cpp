#include "conditioning/condition.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../text/captured_console.hpp"
#include "conditioning/rc.hpp"
#include "series_util.hpp"

namespace tolvek {
namespace {

const std::string no_difference =
    "tolvek: warning: the window holds no INS-GPS difference; the INS track is written "
    "uncorrected\n";

std::string fill_line(const char* counts) {
    return std::string("no of interpolated values in gps file:") + counts + " sec\n";
}

// The warning is written when a difference series has no value anywhere in
// the window, and only then; the fill report gives the counts of coslat.
TEST(Condition, NoDifferenceWarningAndFillReport) {
    struct Case {
        const char* name;
        double t1_seconds;    // window end after t0, seconds
        bool dlat, dlon, dh;  // the series has its one value at the last point
        std::string err, out;
    } cases[] = {
        {"only_the_last_point", 4.0, true, true, true, "", fill_line("     4, max gap:    5")},
        {"none", 4.0, false, false, false, no_difference, fill_line("     5, max gap:    6")},
        {"no_height", 4.0, true, true, false, no_difference, fill_line("     4, max gap:    5")},
        {"no_longitude", 4.0, true, false, true, no_difference, fill_line("     4, max gap:    5")},
        {"one_point", 0.0, true, true, true, "", ""},
        {"empty_grid", -1.0, false, false, false, no_difference, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g;
        ASSERT_TRUE(g.setup(10.0, 10.0 + c.t1_seconds / 3600.0));
        if (g.n >= 1) {
            if (c.dlat) g.dlat[g.n] = g.coslat[g.n] = 0.5;
            if (c.dlon) g.dlon[g.n] = 0.25;
            if (c.dh) g.dh[g.n] = -3.0;
        }
        CapturedConsole con;
        condition(g, 0.0, con.con);
        EXPECT_EQ(con.err(), c.err);
        EXPECT_EQ(con.out(), c.out);
        for (std::int32_t i = 1; i <= g.n; ++i) {
            EXPECT_EQ(g.dlat[i], c.dlat ? 0.5 : 0.0) << i;
            EXPECT_EQ(g.dh[i], c.dh ? -3.0 : 0.0) << i;
        }
    }
}

// A positive tau smooths the three differences forward, then backward over
// the result; coslat is never smoothed. Any other tau leaves them filled only.
TEST(Condition, SmoothsTheDifferencesOnlyForAPositiveTau) {
    for (double tau : {2.0, 0.0, -1.0, std::nan("")}) {
        SCOPED_TRACE(tau);
        Grid g;
        ASSERT_TRUE(g.setup(0.0, 5.0 / 3600.0));
        for (Series* s : {&g.dlat, &g.dlon, &g.dh, &g.coslat}) {
            (*s)[2] = 1.0;
            (*s)[4] = 3.0;
            (*s)[5] = -2.0;
        }
        Series filled = series_of({1.0, 1.0, 2.0, 3.0, -2.0, -2.0});
        Series want = filled;
        if (tau > 0.0) {
            Series work = filled;
            rc(g.n, filled, work, tau, 1.0, 1, 1);
            rc(g.n, work, want, tau, 1.0, 1, -1);
        }
        CapturedConsole con;
        condition(g, tau, con.con);
        for (std::int32_t i = 1; i <= g.n; ++i) {
            EXPECT_EQ(g.dlat[i], want[i]) << i;
            EXPECT_EQ(g.dlon[i], want[i]) << i;
            EXPECT_EQ(g.dh[i], want[i]) << i;
            EXPECT_EQ(g.coslat[i], filled[i]) << i;
        }
    }
}

}  // namespace
}  // namespace tolvek
