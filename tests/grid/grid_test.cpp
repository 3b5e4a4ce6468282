/*
 * Checks how Grid::setup turns a window in hours into one-second points numbered from 1, which
 * windows it refuses, and how a margin in seconds widens the grid on both sides. Each test sets up
 * a fresh Grid before reading n, first, last, the series or position. The rounding helpers are
 * checked to clamp at the int32 limits.
 */
#include "grid/grid.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvek {
namespace {

TEST(Grid, PointCountAndCapacity) {
    struct Case {
        double t0, t1;
        bool accepted;
        std::int32_t n;
    } cases[] = {
        {10.0, 11.0, true, 3601},
        {10.0, 10.0, true, 1},
        {0.0, 12.0, false, 0},
        {0.0, 12.0 - 1.0 / 3600.0, true, 43200},
        {0.0, 11.9999, false, 0},  // 43199.64 s round up to 43201 points
        {11.0, 10.0, true, -3599},
        {0.0, 1e300, false, 0},
        {1e300, -1e300, true, INT32_MIN},
    };
    // One hour, 10 to 11 h, gives 3600 s plus the starting point, 3601. A full 12 h would need
    // 43201 points and is refused, so 43200 is the most accepted.
    for (const Case& c : cases) {
        Grid g;
        ASSERT_EQ(g.setup(c.t0, c.t1), c.accepted) << c.t0 << " " << c.t1;
        // A reversed window is accepted with a negative count, INT32_MIN for a huge span.
        if (c.accepted) {
            EXPECT_EQ(g.n, c.n);
        }
    }
}

TEST(Grid, SeriesStartMissingAndPositionsMapTimes) {
    Grid g;
    ASSERT_TRUE(g.setup(10.0, 10.5));
    // After setup, every series holds rmiss at both ends.
    for (const Series* s : {&g.glat, &g.glon, &g.gh, &g.dlat, &g.dlon, &g.dh, &g.coslat}) {
        EXPECT_EQ((*s)[1], rmiss);
        EXPECT_EQ((*s)[g.n], rmiss);
    }
    EXPECT_EQ(g.position(10.0), 1.0);
    EXPECT_EQ(g.position(10.5), g.n);
}

TEST(Grid, MarginWidensTheGridAroundTheAskedWindow) {
    struct Case {
        double t0, t1, margin;
        bool accepted;
        std::int32_t n, first, last;
    } cases[] = {
        {10.0, 11.0, 0.0, true, 3601, 1, 3601},
        {10.0, 11.0, 90.0, true, 3781, 91, 3691},
        {0.0, 12.0 - 181.0 / 3600.0, 90.0, true, 43200, 91, 43110},
        {0.0, 12.0 - 180.0 / 3600.0, 90.0, false, 0, 0, 0},  // the margins must fit as well
        {10.0, 10.0, 5.0, true, 11, 6, 6},
        {11.0, 10.0, 60.0, true, -3599, 1, -3599},  // a reversed window is not widened
    };
    // A 90 s margin adds 90 points on each side: 3601 + 180 = 3781, with the asked window at
    // points 91 to 3691.
    for (const Case& c : cases) {
        Grid g;
        ASSERT_EQ(g.setup(c.t0, c.t1, c.margin), c.accepted) << c.t0 << " " << c.margin;
        if (!c.accepted) continue;
        EXPECT_EQ(g.n, c.n);
        EXPECT_EQ(g.first, c.first);
        EXPECT_EQ(g.last, c.last);
    }
    Grid g;
    ASSERT_TRUE(g.setup(10.0, 10.5, 60.0));
    EXPECT_EQ(g.position(10.0), 61.0);  // the asked start keeps its exact position
    EXPECT_EQ(g.position(10.5), g.last);
    EXPECT_NEAR(g.position(g.start), 1.0, 1e-9);
    EXPECT_NEAR(g.position(g.end), g.n, 1e-9);
}

// nearest rounds halves away from zero, and truncated drops the fraction toward zero. Both clamp
// out-of-range values, and truncated sends NaN to INT32_MIN.
TEST(Grid, RoundingsSaturateInsteadOfWrapping) {
    EXPECT_EQ(nearest(2.5), 3);
    EXPECT_EQ(nearest(-2.5), -3);
    EXPECT_EQ(nearest(2.4999999999999996), 2);
    EXPECT_EQ(truncated(-1.9), -1);
    EXPECT_EQ(truncated(1.9), 1);
    EXPECT_EQ(truncated(1e20), INT32_MAX);
    EXPECT_EQ(truncated(-1e20), INT32_MIN);
    EXPECT_EQ(truncated(2147483647.9), INT32_MAX);
    EXPECT_EQ(truncated(2147483648.0), INT32_MAX);
    EXPECT_EQ(truncated(-2147483648.9), INT32_MIN);
    EXPECT_EQ(truncated(-2147483649.0), INT32_MIN);
    EXPECT_EQ(truncated(std::nan("")), INT32_MIN);
    EXPECT_EQ(nearest(3e9), INT32_MAX);
}

}  // namespace
}  // namespace tolvek
