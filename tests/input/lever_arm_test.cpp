// The lever arm's geometry: the attitude between two records, heading the
// short way across north, and the arm turned into north, east and down.
#include "input/lever_arm.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvek {
namespace {

TEST(LeverArm, AttitudeBetweenRecordsTurnsTheShortWay) {
    const struct {
        Attitude from, to;
        double u;
        Attitude expected;
    } cases[] = {
        {{2, -4, 350}, {4, -2, 10}, 0.5, {3, -3, 360}},  // across north, eastward
        {{0, 0, 10}, {0, 0, 350}, 0.25, {0, 0, 5}},      // across north, westward
        {{0, 0, -170}, {0, 0, 170}, 0.5, {0, 0, -180}},  // across south
        {{1, 1, 90}, {3, 3, 100}, -0.5, {1, 1, 90}},     // before the pair: its first record
        {{1, 1, 90}, {3, 3, 100}, 1.5, {3, 3, 100}},     // after it: its second
    };
    for (const auto& c : cases) {
        const Attitude a = attitude_between(c.from, c.to, c.u);
        EXPECT_DOUBLE_EQ(a.roll, c.expected.roll);
        EXPECT_DOUBLE_EQ(a.pitch, c.expected.pitch);
        EXPECT_NEAR(std::remainder(a.heading - c.expected.heading, 360.0), 0.0, 1e-12);
    }
}

// The INS point of a fix lies the arm, turned, behind it: metres north,
// east and up of the INS point seen from the antenna.
TEST(LeverArm, ArmTurnsWithHeadingPitchAndRoll) {
    const Geodetic fix{56.0, 9.0, 100.0};
    const double arm[3] = {3.0, 1.0, -2.0};  // ahead, right, above
    const struct {
        Attitude a;
        double north, east, up;  // INS point minus fix
    } cases[] = {
        {{0, 0, 0}, -3.0, -1.0, -2.0},
        {{0, 0, 90}, 1.0, -3.0, -2.0},  // facing east: right is south
        {{0, 90, 0}, 2.0, -1.0, -3.0},  // nose straight up
        {{90, 0, 0}, -3.0, -2.0, 1.0},  // right side down
        {{0, 0, -90}, -1.0, 3.0, -2.0},
    };
    for (const auto& c : cases) {
        const Geodetic p = ins_point(fix, arm, c.a);
        // Back into metres with the same radii, here only to read the result.
        const double s = std::sin(fix.lat * M_PI / 180.0), e2 = 0.00669437999014;
        const double w = std::sqrt(1.0 - e2 * s * s);
        const double meridian = 6378137.0 * (1.0 - e2) / (w * w * w), prime = 6378137.0 / w;
        EXPECT_NEAR((p.lat - fix.lat) * M_PI / 180.0 * (meridian + fix.h), c.north, 1e-6);
        EXPECT_NEAR(
            (p.lon - fix.lon) * M_PI / 180.0 * (prime + fix.h) * std::cos(fix.lat * M_PI / 180.0),
            c.east, 1e-6);
        EXPECT_NEAR(p.h - fix.h, c.up, 1e-9);
    }
}

}  // namespace
}  // namespace tolvek
