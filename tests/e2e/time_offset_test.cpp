#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "runner.hpp"

namespace e2e {
namespace {

Result tolvek(const Workdir& d, std::vector<std::string> args) {
    args.insert(args.begin(), TOLVEK_BINARY);
    return run_program(d, args, "");
}

// A 20-minute simulated flight whose GPS time stamps run `tshift` seconds
// ahead of the INS clock.
void flight(const Workdir& d, const std::string& tshift) {
    ASSERT_EQ(run_program(d,
                          {SIM_BINARY, "--out", d.path().string(), "--duration", "1200",
                           "--ins-rate", "20", "--tau", "10", "--tshift", tshift},
                          "")
                  .exit_code,
              0);
}

// A window inside both tracks, so that the tshift does not move it.
const std::vector<std::string> drape = {"--ins", "ins.txt",  "--gps", "gps.txt", "--tau",
                                        "10",    "--window", "10:01", "10:19"};

std::vector<std::string> with(std::vector<std::string> more) {
    more.insert(more.begin(), drape.begin(), drape.end());
    return more;
}

// The largest difference between the values of two tolvek.dif files, with
// a minute left out at each end: a GPS record right at the window's edge is
// in or out by a hair of tshift, and the smoothing carries that a few tau in.
double largest_change(const std::string& a, const std::string& b) {
    std::istringstream in_a(a), in_b(b);
    std::vector<double> va, vb;
    for (double v; in_a >> v;) va.push_back(v);
    for (double v; in_b >> v;) vb.push_back(v);
    if (va.size() != vb.size() || va.size() < 8 * 60) return HUGE_VAL;
    double most = 0.0;
    for (std::size_t k = 4 * 60; k + 4 * 60 < va.size(); ++k)
        most = std::max(most, std::fabs(va[k] - vb[k]));
    return most;
}

struct Shift {
    const char* name;
    const char* tshift;   // of the simulated GPS time stamps
    const char* refused;  // a part of the line that stops the run without --tshift; empty: runs
    const char* warned;   // a part of the warning with --tshift 0; empty: no warning
};

void PrintTo(const Shift& s, std::ostream* os) {
    *os << s.name;
}

class TimeOffset : public ::testing::TestWithParam<Shift> {};

// Without --tshift an offset beyond a second stops the run before anything
// is written, a smaller one is warned about; --tshift 0 drapes the times as
// they are, with the warning; --tshift auto drapes as the right tshift does,
// unwarned.
TEST_P(TimeOffset, StopsOrWarnsAndIsTakenByAuto) {
    const Shift& s = GetParam();
    const std::string warned = s.warned;
    Workdir d;
    flight(d, s.tshift);
    d.write("tolvek.pos", "old\n");
    Result plain = tolvek(d, drape);
    if (std::string(s.refused).empty()) {
        ASSERT_EQ(plain.exit_code, 0) << plain.err;
        EXPECT_EQ(plain.err.find("warning") == std::string::npos, warned.empty()) << plain.err;
        EXPECT_NE(plain.err.find(warned), std::string::npos) << plain.err;
    } else {
        EXPECT_EQ(plain.exit_code, 5);
        EXPECT_TRUE(plain.err.starts_with("tolvek: the GPS times run ")) << plain.err;
        EXPECT_NE(plain.err.find(std::string(s.refused) + "\n"), std::string::npos) << plain.err;
        EXPECT_EQ(std::count(plain.err.begin(), plain.err.end(), '\n'), 1) << plain.err;
        EXPECT_EQ(d.read("tolvek.pos"), "old\n");
        EXPECT_FALSE(d.exists("tolvek.dif"));
    }

    Result as_they_are = tolvek(d, with({"--tshift", "0", "--output-dir", "zero"}));
    ASSERT_EQ(as_they_are.exit_code, 0) << as_they_are.err;
    if (warned.empty())
        EXPECT_EQ(as_they_are.err.find("warning"), std::string::npos) << as_they_are.err;
    else
        EXPECT_NE(as_they_are.err.find("tolvek: warning: the GPS times run "), std::string::npos);
    EXPECT_NE(as_they_are.err.find(warned), std::string::npos) << as_they_are.err;

    Result automatic = tolvek(d, with({"--tshift", "auto", "--output-dir", "auto"}));
    ASSERT_EQ(automatic.exit_code, 0) << automatic.err;
    EXPECT_EQ(automatic.err.find("warning"), std::string::npos) << automatic.err;
    EXPECT_NE(automatic.err.find(std::string("tolvek: --tshift auto: tshift ") + s.tshift),
              std::string::npos)
        << automatic.err;
    // An estimate within its uncertainty of zero is said, not applied.
    EXPECT_EQ(automatic.err.find("lies within its uncertainty of zero") != std::string::npos,
              std::string(s.tshift) == "0.00")
        << automatic.err;
    Result given = tolvek(d, with({"--tshift", s.tshift, "--output-dir", "given"}));
    EXPECT_EQ(given.exit_code, 0);
    EXPECT_LT(largest_change(d.read("auto/tolvek.dif"), d.read("given/tolvek.dif")), 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Shifts, TimeOffset,
    ::testing::Values(
        Shift{"none", "0.00", "", ""},
        Shift{"latency", "0.30", "",
              ") ahead of the INS times (the INS-GPS differences follow the velocity); --tshift "
              "0.30 (or --tshift auto) aligns them\n"},
        Shift{"gps_in_utc", "-18.00",
              ") behind the INS times (the INS-GPS differences follow the velocity); GPS times "
              "look like UTC (18 leap seconds behind GPS time): give --gps-utc (--tshift 0 drapes "
              "the times as they are)",
              "GPS times look like UTC (18 leap seconds behind GPS time): give --gps-utc; --tshift "
              "-18.00 (or --tshift auto) aligns them"},
        Shift{"ins_in_utc", "18.00",
              ") ahead of the INS times (the INS-GPS differences follow the velocity); INS times "
              "look like UTC (18 leap seconds behind the GPS times): give --ins-utc (--tshift 0 "
              "drapes the times as they are)",
              "the GPS times run 18.00 s (+-"},
        Shift{"odd", "7.00",
              ") ahead of the INS times (the INS-GPS differences follow the velocity); --tshift "
              "7.00 aligns them (--tshift 0 drapes the times as they are)",
              "the GPS times run 7.00 s (+-"}),
    [](const auto& info) { return std::string(info.param.name); });

// The --tshift the stop names drapes the shifted flight as the unshifted
// one is draped.
TEST(TimeOffset, TheTshiftNamedGivesTheUnshiftedTrack) {
    Workdir shifted, unshifted;
    flight(shifted, "-7.3");
    flight(unshifted, "0");
    const Result stop = tolvek(shifted, drape);
    ASSERT_EQ(stop.exit_code, 5);
    const std::string named = "; --tshift ";
    const std::size_t at = stop.err.find(named);
    ASSERT_NE(at, std::string::npos) << stop.err;
    const std::string value = stop.err.substr(
        at + named.size(), stop.err.find(' ', at + named.size()) - at - named.size());
    EXPECT_EQ(value, "-7.30");
    ASSERT_EQ(tolvek(shifted, with({"--tshift", value})).exit_code, 0);
    ASSERT_EQ(tolvek(unshifted, drape).exit_code, 0);
    EXPECT_LT(largest_change(shifted.read("tolvek.dif"), unshifted.read("tolvek.dif")), 0.01);
}

// Ten minutes of a vehicle standing: the INS drifts slowly, the GPS
// scatters by decimetres.
void standing(const Workdir& d) {
    std::string ins, gps;
    char line[160];
    for (int k = 0; k <= 6000; ++k) {
        const double drift = 1e-8 * k;
        std::snprintf(line, sizeof line, "%.10f 45.0%09.0f 7.6000000000 300.0 0 0 0 300.0\n",
                      10.0 + k / 36000.0, drift * 1e9);
        ins += line;
    }
    for (int s = 0; s <= 600; ++s) {
        std::snprintf(line, sizeof line, "%d 45.00000%d 7.60000%d 301.0\n", 36000 + s, (s * 7) % 5,
                      (s * 3) % 4);
        gps += line;
    }
    d.write("ins.txt", ins);
    d.write("gps.txt", gps);
}

void simulated(const Workdir& d, std::vector<std::string> options) {
    options.insert(options.begin(), {SIM_BINARY, "--out", d.path().string(), "--ins-rate", "5",
                                     "--outages", "0", "--no-truth"});
    ASSERT_EQ(run_program(d, options, "").exit_code, 0);
}

struct Unknown {
    const char* name;
    std::function<void(const Workdir&)> tracks;
    const char* said;  // a part of the warning
};

void PrintTo(const Unknown& u, std::ostream* os) {
    *os << u.name;
}

class NoEstimate : public ::testing::TestWithParam<Unknown> {};

// --tshift auto says why the tracks give no time offset, and drapes with
// the tshift given.
TEST_P(NoEstimate, AutoSaysWhy) {
    const Unknown& u = GetParam();
    Workdir d;
    u.tracks(d);
    Result r = tolvek(d, {"--ins", "ins.txt", "--gps", "gps.txt", "--tau", "10", "--tshift", "auto",
                          "--max-difference", "1e9"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(r.err.starts_with("tolvek: warning: --tshift auto: ")) << r.err;
    EXPECT_NE(r.err.find(u.said), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("; --tshift 0.00 s is used\n"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, NoEstimate,
    ::testing::Values(
        Unknown{"short",
                [](const Workdir& d) {
                    simulated(d, {"--duration", "150"});
                },
                "the tracks share too short an overlap to estimate a time offset: "},
        Unknown{"standing", standing,
                "the tracks hold too little motion in common to estimate a time offset: their "
                "turns and speed changes come to "},
        Unknown{"noisy",
                [](const Workdir& d) {
                    simulated(d, {"--duration", "1200", "--gps-noise", "30"});
                },
                "m RMS about what the velocity explains, too much to estimate a time offset; "
                "--tshift"},
        // Two hours of flight whose GPS runs an hour ahead: they share one hour.
        Unknown{"hours_apart",
                [](const Workdir& d) {
                    simulated(d, {"--duration", "7200", "--tshift", "3600"});
                },
                "more than GPS noise scatters: the tracks may be hours apart, but the 3600 s "
                "they share are too short to try offsets beyond 60 s"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimeOffset, WarnsAboveTheThresholdGiven) {
    Workdir d;
    flight(d, "0.3");
    EXPECT_EQ(tolvek(d, with({"--offset-warn", "0.5"})).err.find("warning"), std::string::npos);
    Result r = tolvek(d, with({"--offset-warn", "-1"}));
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "tolvek: --offset-warn must not be negative; see tolvek --help\n");
}

// The dialogue's standard error stays as it was, offset or not.
TEST(TimeOffset, DialogueSaysNothing) {
    Workdir d;
    flight(d, "18");
    Result r = run_tolvek(d, "ins.txt\ngps.txt\n10 10.3 0 10 F F\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
}

// Seconds of the GPS week, with an "s" or above 168, are the same window as
// its clock times; the whole days of T0 go.
TEST(Window, InSecondsOfTheGpsWeek) {
    Workdir d;
    flight(d, "0");
    const std::vector<std::string> run = {"--ins", "ins.txt", "--gps", "gps.txt", "--tau", "10"};
    auto with_window = [&](const std::string& t0, const std::string& t1, const char* dir) {
        std::vector<std::string> args = run;
        args.insert(args.end(), {"--window", t0, t1, "--output-dir", dir});
        return tolvek(d, args);
    };
    Result clock = with_window("10:01", "10:16:40", "clock");
    ASSERT_EQ(clock.exit_code, 0) << clock.err;
    for (const std::vector<std::string>& window :
         {std::vector<std::string>{"381660", "382600"}, {"36060s", "37000s"}}) {
        Result r = with_window(window[0], window[1], "s");
        ASSERT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(r.out, clock.out);
        EXPECT_TRUE(d.read("s/tolvek.pos") == d.read("clock/tolvek.pos")) << window[0];
        EXPECT_TRUE(d.read("s/tolvek.dif") == d.read("clock/tolvek.dif")) << window[0];
    }
    Result mixed = with_window("10", "37000s", "s");
    EXPECT_EQ(mixed.exit_code, 2);
    EXPECT_NE(mixed.err.find("give both bounds in hours (or hh:mm) or both in seconds"),
              std::string::npos);
}

// A window over 72 h says how long it is and where to split it, in clock
// times --window takes back; nothing is written.
TEST(Window, TooLongSaysWhereToSplit) {
    Workdir d;
    flight(d, "0");
    d.write("tolvek.pos", "old\n");
    Result r = tolvek(d, {"--ins", "ins.txt", "--gps", "gps.txt", "--tau", "10", "--window",
                          "138010", "400010", "--margin", "30"});
    EXPECT_EQ(r.exit_code, 16);
    EXPECT_EQ(r.err,
              "tolvek: the window 51610 to 313610 s (14:20:10 to 87:06:50) is 72 h 47 min 40 s "
              "long with its margins, more than the 72 h (259200 one-second points) a run takes: "
              "split it, e.g. the window 51610 to 310749 s, then 310749 to 313610 s (and so on)\n");
    EXPECT_EQ(d.read("tolvek.pos"), "");
}

}  // namespace
}  // namespace e2e
