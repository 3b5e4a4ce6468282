#include "products/time_offset.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "products/offset_doubt.hpp"
#include "products/offset_warning.hpp"

namespace tolvek {
namespace {

constexpr double none = std::numeric_limits<double>::quiet_NaN();
constexpr double two_pi = 6.283185307179586;

// A vehicle that turns, speeds up and slows down: metres north and east at
// time t seconds.
double north_at(double t) {
    return 400.0 * std::sin(two_pi * t / 300.0) + 3.0 * t;
}
double east_at(double t) {
    return 250.0 * std::sin(two_pi * t / 170.0 + 1.0) + 5.0 * t;
}
double straight_north(double t) {
    return 20.0 * t;
}
double straight_east(double) {
    return 0.0;
}

// A small, repeatable noise of about `size` metres.
double noise(std::size_t k, double size) {
    return size * std::sin(12.9898 * static_cast<double>(k) * static_cast<double>(k) + 4.1);
}

struct Case {
    const char* name;
    double shift;      // s the GPS time stamps run ahead of the INS clock
    double stamp;      // s from each grid second to the GPS record's time stamp
    bool straight;     // one straight line at constant speed: nothing to estimate from
    std::size_t gap;   // grid seconds from 1000 on without GPS
    double gps_noise;  // m
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// The tracks on `n` grid seconds: the INS carries a free INS's slow error
// (a Schuler swing of hundreds of metres and a drift), the GPS its noise and
// time stamps `shift` seconds late.
GridTracks tracks(const Case& c, std::size_t n) {
    GridTracks t{std::vector<double>(n, none), std::vector<double>(n, none),
                 std::vector<double>(n, none), std::vector<double>(n, none),
                 std::vector<double>(n, 0.0)};
    auto north = c.straight ? straight_north : north_at;
    auto east = c.straight ? straight_east : east_at;
    for (std::size_t k = 0; k < n; ++k) {
        if (k >= 1000 && k < 1000 + c.gap) continue;
        const double tk = static_cast<double>(k);
        const double schuler = std::sin(two_pi * tk / 5064.0);
        const double truth = tk + c.stamp - c.shift;  // when the GPS record put at k was taken
        t.gps_north[k] = north(truth) + noise(k, c.gps_noise);
        t.gps_east[k] = east(truth) + noise(k + n, c.gps_noise);
        t.gps_lag[k] = c.stamp;
        t.ins_north[k] = north(tk) + 250.0 * schuler + 0.05 * tk;
        t.ins_east[k] = east(tk) + 180.0 * schuler - 0.03 * tk;
    }
    return t;
}

class Estimate : public ::testing::TestWithParam<Case> {};

TEST_P(Estimate, FindsTheShiftOfTheGpsTimes) {
    const Case& c = GetParam();
    // An hour's shift needs more than an hour of tracks to overlap.
    const TimeOffset o = estimate_time_offset(tracks(c, std::fabs(c.shift) > 60.0 ? 7200 : 3600));
    if (c.straight) {
        // Any offset explains a straight line at constant speed equally well.
        EXPECT_FALSE(o.estimated) << o.seconds << " +- " << o.sd;
        EXPECT_EQ(o.doubt, OffsetDoubt::still);
        return;
    }
    ASSERT_TRUE(o.estimated);
    EXPECT_NEAR(o.seconds, c.shift, 0.02);
    EXPECT_LT(o.sd, 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Shifts, Estimate,
    ::testing::Values(
        Case{"none", 0.0, 0.0, false, 0, 0.5}, Case{"tenths", 0.3, 0.0, false, 0, 0.5},
        Case{"second", 1.0, 0.0, false, 0, 0.5}, Case{"utc_gps", -18.0, 0.0, false, 0, 0.5},
        Case{"utc_ins", 18.0, 0.0, false, 0, 0.5}, Case{"time_zone", 3600.0, 0.0, false, 0, 0.5},
        Case{"odd", 7.4, 0.0, false, 0, 0.5},
        // Records stamped 0.3 s after their grid second, times right.
        Case{"stamps_off_the_seconds", 0.0, 0.3, false, 0, 0.5},
        Case{"stamps_and_shift", 0.3, -0.2, false, 0, 0.5},
        Case{"outage", 1.0, 0.0, false, 200, 0.5}, Case{"noisy", 0.3, 0.0, false, 0, 3.0},
        Case{"straight_line", 0.0, 0.0, true, 0, 0.5},
        Case{"straight_line_shifted", 2.0, 0.0, true, 0, 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

struct Doubt {
    const char* name;
    Case tracks;
    std::size_t seconds;  // of the grid
    OffsetDoubt doubt;
    const char* said;  // a part of what is said
};

void PrintTo(const Doubt& d, std::ostream* os) {
    *os << d.name;
}

class NoEstimate : public ::testing::TestWithParam<Doubt> {};

// No estimate says why, with the numbers it saw.
TEST_P(NoEstimate, SaysWhy) {
    const Doubt& d = GetParam();
    const TimeOffset o = estimate_time_offset(tracks(d.tracks, d.seconds));
    ASSERT_FALSE(o.estimated) << o.seconds << " +- " << o.sd;
    EXPECT_EQ(o.doubt, d.doubt);
    EXPECT_NE(offset_doubt(o).find(d.said), std::string::npos) << offset_doubt(o);
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, NoEstimate,
    ::testing::Values(
        Doubt{"short",
              {"", 1.0, 0.0, false, 0, 0.5},
              100,
              OffsetDoubt::short_overlap,
              "the tracks share too short an overlap to estimate a time offset: 100 s of "
              "positions, 37 s of them inside whole minutes without a gap, where 120 s are "
              "needed"},
        Doubt{"standing",
              {"", 0.0, 0.0, true, 0, 0.5},
              1200,
              OffsetDoubt::still,
              "too little motion in common to estimate a time offset: their turns and speed "
              "changes come to 0.0"},
        // The vehicle moves, but its GPS scatters by tens of metres.
        Doubt{"noisy",
              {"", 0.0, 0.0, false, 0, 30.0},
              1200,
              OffsetDoubt::noisy,
              "m RMS about what the velocity explains, too much to estimate a time offset"},
        // More than GPS noise: perhaps tracks too far apart for the offsets tried.
        Doubt{"noisier_than_gps",
              {"", 0.0, 0.0, false, 0, 300.0},
              1200,
              OffsetDoubt::noisy,
              "too much to estimate a time offset; more than GPS noise scatters: the tracks may "
              "be hours apart, but the 1200 s they share are too short to try offsets beyond 60 s "
              "(an offset of an hour needs more than an hour in common)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Estimate, NoTracksNoEstimate) {
    EXPECT_EQ(estimate_time_offset(GridTracks{}).doubt, OffsetDoubt::short_overlap);
}

struct Said {
    const char* name;
    TimeOffset offset;
    double tshift;
    const char* expected;  // a part of the warning; empty: no warning
};

void PrintTo(const Said& s, std::ostream* os) {
    *os << s.name;
}

class Warning : public ::testing::TestWithParam<Said> {};

TEST_P(Warning, NamesTheCauseAndTheTshift) {
    const Said& s = GetParam();
    const std::string text = offset_warning(s.offset, {0.2, s.tshift, 18});
    if (std::string(s.expected).empty())
        EXPECT_EQ(text, "");
    else
        EXPECT_NE(text.find(s.expected), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, Warning,
    ::testing::Values(
        Said{"below_threshold", {true, 0.19, 0.001}, 0.0, ""},
        Said{"not_estimated", {false, 5.0, 0.0}, 0.0, ""},
        Said{"within_its_scatter", {true, 0.5, 0.2}, 0.0, ""},
        Said{"latency", {true, 0.31, 0.001}, 0.0, "run 0.31 s (+-0.001) ahead of the INS times"},
        Said{"latency_tshift", {true, 0.31, 0.001}, 0.0, "tshift 0.31 (or tshift auto)"},
        Said{"gps_in_utc", {true, -17.98, 0.001}, 0.0, "GPS times look like UTC"},
        Said{"gps_in_utc_advice", {true, -17.98, 0.001}, 0.0, "set gps_reading.utc; tshift -17.98"},
        Said{"ins_in_utc", {true, 18.02, 0.001}, 0.0, "INS times look like UTC"},
        // The cause is that of the total offset, the tshift given included.
        Said{"ins_in_utc_after_tshift", {true, 13.0, 0.001}, 5.0, "after the tshift of 5.00 s"},
        Said{"ins_in_utc_total", {true, 13.0, 0.001}, 5.0, "INS times look like UTC"},
        Said{"time_zone", {true, -7200.1, 0.01}, 0.0, "whole number of hours (-2 h)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Refused {
    const char* name;
    TimeOffset offset;
    bool refuse;       // no tshift given, unsound tracks refused
    const char* part;  // of the refusal; empty: the run goes on
};

void PrintTo(const Refused& r, std::ostream* os) {
    *os << r.name;
}

class Refusal : public ::testing::TestWithParam<Refused> {};

TEST_P(Refusal, NamesTheOptionThatFixesIt) {
    const Refused& r = GetParam();
    OffsetCheck check;
    check.refuse = r.refuse;
    const std::string text = offset_refusal(r.offset, check);
    if (std::string(r.part).empty())
        EXPECT_EQ(text, "");
    else
        EXPECT_NE(text.find(r.part), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, Refusal,
    ::testing::Values(
        Refused{"ins_in_utc",
                {true, 18.03, 0.004},
                true,
                "ahead of the INS times (the INS-GPS differences follow the velocity); INS times "
                "look like UTC (18 leap seconds behind the GPS times): set ins_reading.utc (tshift "
                "0 drapes the times as they are)"},
        Refused{"gps_in_utc",
                {true, -17.95, 0.004},
                true,
                "look like UTC (18 leap seconds behind GPS time): set gps_reading.utc (tshift 0"},
        Refused{"off_the_leap_seconds",
                {true, 17.8, 0.004},
                true,
                "velocity); tshift 17.80 aligns them (tshift 0 drapes the times as they are)"},
        Refused{"odd", {true, -7.02, 0.004}, true, "behind the INS times"},
        Refused{"odd_tshift", {true, -7.02, 0.004}, true, "; tshift -7.02 aligns them"},
        Refused{"time_zone",
                {true, 3600.2, 0.01},
                true,
                "(1 h): are the times of one track in a "
                "time zone?; tshift 3600.20 aligns them"},
        Refused{"a_second_or_less", {true, 0.98, 0.004}, true, ""},
        Refused{"within_its_scatter", {true, 5.0, 2.0}, true, ""},
        Refused{"not_estimated", {false, 18.0, 0.0}, true, ""},
        Refused{"tshift_given", {true, 18.03, 0.004}, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Warning, SaysNoCauseItCannotName) {
    const std::string text = offset_warning({true, 17.0, 0.001}, {0.2, 0.0, 18});
    EXPECT_EQ(text,
              "the GPS times run 17.00 s (+-0.001) ahead of the INS times (the INS-GPS differences "
              "follow the velocity); tshift 17.00 (or tshift auto) aligns them");
}

TEST(SecondsText, NeverSaysMinusZero) {
    EXPECT_EQ(seconds_text(-0.001), "0.00");
    EXPECT_EQ(seconds_text(-0.006), "-0.01");
    EXPECT_EQ(seconds_text(0.0004, 3), "0.000");
}

}  // namespace
}  // namespace tolvek
