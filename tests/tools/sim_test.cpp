/*
 * Tests the flight simulator end to end. Most tests build options from small_flight, have
 * sim::write_flight write a flight into a temporary directory, then read the files back as text or
 * through the library readers. They check record counts, layouts, sameness under one seed, the
 * shape of the flight and the sizes of its errors. The helpers turn the written files into
 * records, GPS times in INS hours, lines and field counts. The last tests call plan_outages,
 * parse_args and sim::Rng directly, without writing a flight.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "input/values.hpp"
#include "report/dialogue_file.hpp"
#include "report/geo.hpp"
#include "report/tracks.hpp"
#include "sim/options.hpp"
#include "sim/outages.hpp"
#include "sim/rng.hpp"
#include "sim/simulate.hpp"
#include "temp_dir.hpp"
#include "tolvek/time_scale.hpp"

namespace {

using sim::SimOptions;

// A 600 s flight at 10 Hz INS with one 30 s outage; later tests count on these numbers, e.g. 600 ×
// 10 + 1 = 6001 INS records, and at the default GPS rate 601 GPS records less the 30 lost to the
// outage.
SimOptions small_flight(const std::string& dir) {
    SimOptions o;
    o.out_dir = dir;
    o.duration_s = 600.0;
    o.ins_rate_hz = 10.0;
    o.outages = 1;
    o.outage_length_s = 30.0;
    return o;
}

// The records of an INS or truth file, read through the library.
std::vector<tolvek::InsValues> read_track(const std::string& path) {
    const auto t = tools::read_ins_file("track file", path, {}, {});
    std::vector<tolvek::InsValues> records;
    // Copies each record's eight columns in file order into an InsValues: time, lat, lon, height,
    // a1, a2, a3, alt; the tests later read the height as .h.
    for (std::size_t k = 0; k < t.size(); ++k)
        records.push_back(
            {t.time[k], t.lat[k], t.lon[k], t.height[k], t.a1[k], t.a2[k], t.a3[k], t.alt[k]});
    return records;
}

// A GPS file read through the library, its times on the INS time scale.
struct GpsOnInsTime {
    tolvek::GpsTrack track;
    std::vector<double> hours;
};

// The GPS layout and time shift come from the run, so a numbered file needs the dialogue's run;
// tests with plain files pass a default tools::Run.
GpsOnInsTime read_gps(const std::string& path, const tools::Run& d) {
    GpsOnInsTime gps;
    gps.track = tools::read_gps_file("GPS file", path, tools::dialogue_gps_layout(d), {});
    // Puts GPS times on the INS hour scale using the run's tshift; the numbered test checks this
    // by finding the first GPS hour at the dialogue's t0.
    gps.hours = tolvek::gps_hours(gps.track, d.tshift);
    return gps;
}

std::vector<std::string> lines_of(const std::string& path) {
    std::istringstream in(read_file(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int token_count(const std::string& line) {
    std::istringstream in(line);
    int n = 0;
    for (std::string token; in >> token;) ++n;
    return n;
}

// The same options and seed must give byte-identical files; a different seed must change the INS
// file. The INS bytes must also not depend on writing truth or on the GPS rate.
TEST(Sim, SameSeedGivesSameBytesAndStreamsStayIndependent) {
    TempDir tmp;
    auto a = small_flight(tmp.file("a"));
    auto b = small_flight(tmp.file("b"));
    sim::write_flight(a);
    sim::write_flight(b);
    for (const char* name : {"gps.txt", "ins.txt", "truth.txt", "dialogue.txt"})
        EXPECT_EQ(read_file(a.out_dir + "/" + name), read_file(b.out_dir + "/" + name)) << name;

    auto other_seed = small_flight(tmp.file("c"));
    // a and b keep the seed small_flight leaves unset, so 2 must differ from it for the NE check
    // to hold.
    other_seed.seed = 2;
    sim::write_flight(other_seed);
    EXPECT_NE(read_file(a.out_dir + "/ins.txt"), read_file(other_seed.out_dir + "/ins.txt"));

    // Leaving out the truth or changing the GPS rate must not change the INS record bytes.
    auto no_truth = small_flight(tmp.file("d"));
    no_truth.write_truth = false;
    no_truth.gps_rate_hz = 2.0;
    sim::write_flight(no_truth);
    EXPECT_EQ(read_file(a.out_dir + "/ins.txt"), read_file(no_truth.out_dir + "/ins.txt"));
    EXPECT_FALSE(std::filesystem::exists(no_truth.out_dir + "/truth.txt"));
}

TEST(Sim, WritesTheTrackLayoutsAndAMatchingDialogue) {
    TempDir tmp;
    auto o = small_flight(tmp.file("f"));
    o.start_hour = 23.9;  // the flight runs past midnight on the INS scale
    o.tshift_s = 18.0;
    o.tau_s = 30.0;
    const auto summary = sim::write_flight(o);

    const auto ins = lines_of(o.out_dir + "/ins.txt");
    ASSERT_EQ(static_cast<long>(ins.size()), summary.ins_records);
    // 600 s at 10 Hz is 6000 steps plus the starting record.
    EXPECT_EQ(summary.ins_records, 6001);
    for (const auto& line : ins) ASSERT_EQ(token_count(line), 8) << line;
    const auto truth = read_track(o.out_dir + "/truth.txt");
    // Exact equality: the first record's time must be written as 23.9 with no rounding.
    EXPECT_EQ(truth.front().time, 23.9);
    // 23.9 + 600 / 3600 ≈ 24.0667 h: the INS scale runs past 24 rather than wrapping at midnight.
    EXPECT_NEAR(truth.back().time, 23.9 + 600.0 / 3600.0, 1e-10);
    EXPECT_NEAR(truth[1].time - truth[0].time, 0.1 / 3600.0, 1e-10);

    const auto gps = lines_of(o.out_dir + "/gps.txt");
    EXPECT_EQ(static_cast<long>(gps.size()), summary.gps_records);
    EXPECT_EQ(summary.gps_records, 601 - 30);  // one outage of 30 records
    for (const auto& line : gps) ASSERT_EQ(token_count(line), 4) << line;
    // 23.9 h is 86040 s; with tshift 18 s added, GPS times are written in seconds as 86058.0000.
    EXPECT_EQ(gps.front().substr(0, 11), "86058.0000 ");  // 23.9 h plus 18 s

    const auto d = tools::read_dialogue_file(o.out_dir + "/dialogue.txt");
    EXPECT_EQ(d.insfile, "ins.txt");
    EXPECT_EQ(d.gpsfile, "gps.txt");
    EXPECT_EQ(d.t0, truth.front().time);
    EXPECT_EQ(d.t1, truth.back().time);
    // The dialogue holds tshift in hours: 18 s × (1/3600) = 0.005 h, compared exactly against the
    // same product.
    EXPECT_EQ(d.tshift, 18.0 * (1.0 / 3600.0));
    EXPECT_EQ(d.tau, 30.0);
    EXPECT_FALSE(d.gpshead);
    EXPECT_FALSE(d.insalth);
}

// With gps_header the file gets a header line and numbered records, one more field per line than
// the plain layout; its times must still land on the INS scale.
TEST(Sim, NumberedGpsLayoutCarriesDaysAndLandsOnInsTimes) {
    TempDir tmp;
    auto o = small_flight(tmp.file("f"));
    o.gps_header = true;
    o.gps_days = 3;
    o.tshift_s = 18.0;
    o.gps_rate_hz = 2.0;
    sim::write_flight(o);
    const auto lines = lines_of(o.out_dir + "/gps.txt");
    ASSERT_GT(lines.size(), 2u);
    // lines[0] is the header, so numbering starts at 1 on the second line.
    EXPECT_EQ(lines[1].substr(0, 2), "1 ");
    EXPECT_EQ(lines[2].substr(0, 2), "2 ");
    for (std::size_t i = 1; i < lines.size(); ++i) ASSERT_EQ(token_count(lines[i]), 5) << lines[i];

    const auto d = tools::read_dialogue_file(o.out_dir + "/dialogue.txt");
    EXPECT_TRUE(d.gpshead);
    const auto gps = read_gps(o.out_dir + "/gps.txt", d);
    ASSERT_GE(gps.hours.size(), 2u);
    EXPECT_NEAR(gps.hours[0], d.t0, 1e-9);
    // At 2 Hz the records are 0.5 s apart, i.e. 0.5/3600 h.
    EXPECT_NEAR(gps.hours[1], d.t0 + 0.5 / 3600.0, 1e-9);
}

// The other formats hold the same records whichever layout gps.txt has.
TEST(Sim, OtherFormatsDoNotDependOnTheGpsLayout) {
    TempDir tmp;
    auto plain = small_flight(tmp.file("plain"));
    plain.other_formats = true;
    auto numbered = plain;
    numbered.out_dir = tmp.file("numbered");
    numbered.gps_header = true;
    sim::write_flight(plain);
    sim::write_flight(numbered);
    for (const char* name : {"gps.pos", "gps.nmea", "gps.csv", "ins.csv", "ins.sbet"}) {
        const std::string bytes = read_file(plain.out_dir + "/" + name);
        // More than 1000 bytes rules out two equal but empty or stub files passing.
        EXPECT_GT(bytes.size(), 1000u) << name;
        EXPECT_EQ(bytes, read_file(numbered.out_dir + "/" + name)) << name;
    }
}

double horizontal(const tools::Offset& e) {
    return std::hypot(e.north, e.east);
}

// The offset in metres of r from the truth record, with r's height chosen by the caller and the
// truth's own height.
tools::Offset error_of(const tolvek::InsValues& r, const tolvek::InsValues& truth, double height) {
    return tools::offset_metres(r.lat, r.lon, height, truth.lat, truth.lon, truth.h);
}

// The flight itself, not only the INS errors laid over it, follows the seed.
TEST(Sim, FlightPathDependsOnTheSeed) {
    TempDir tmp;
    auto a = small_flight(tmp.file("a"));
    auto b = small_flight(tmp.file("b"));
    b.seed = 2;
    a.outages = b.outages = 0;  // GPS records then pair up by time
    sim::write_flight(a);
    sim::write_flight(b);
    const auto path_a = read_track(a.out_dir + "/truth.txt");
    const auto path_b = read_track(b.out_dir + "/truth.txt");
    ASSERT_EQ(path_a.size(), path_b.size());
    double apart = 0.0;
    for (std::size_t i = 0; i < path_a.size(); ++i)
        apart = std::max(apart, horizontal(error_of(path_a[i], path_b[i], path_a[i].h)));
    EXPECT_GT(apart, 1000.0);

    // So do the GPS positions, which are the truth plus noise.
    const auto gps_a = read_gps(a.out_dir + "/gps.txt", tools::Run{});
    const auto gps_b = read_gps(b.out_dir + "/gps.txt", tools::Run{});
    double gps_apart = 0.0;
    // Pairs GPS records by index; with no outages both files have the same times. A latitude
    // difference in degrees becomes metres through metres_per_degree.
    for (std::size_t k = 0; k < gps_a.track.size() && k < gps_b.track.size(); ++k)
        gps_apart = std::max(gps_apart, std::fabs(gps_a.track.lat[k] - gps_b.track.lat[k]) *
                                            tolvek::metres_per_degree);
    EXPECT_GT(gps_apart, 1000.0);
}

// One hour at 1 Hz, so each step between truth records is one second. The horizontal step is
// ground speed: 55 to 85 m/s, vertical speed under 6 m/s. a1 is read as roll, peaking between 10
// and 35 degrees; latitude stays between 45 and 60.
TEST(Sim, FliesLikeASurveyAircraft) {
    TempDir tmp;
    auto o = small_flight(tmp.file("f"));
    o.duration_s = 3600.0;
    o.ins_rate_hz = 1.0;
    sim::write_flight(o);
    const auto truth = read_track(o.out_dir + "/truth.txt");
    double highest_roll = 0.0;
    for (std::size_t i = 1; i < truth.size(); ++i) {
        // Ground speed from one second of flight: any jump between pieces of the path shows here.
        const auto step = tools::offset_metres(truth[i].lat, truth[i].lon, truth[i].h,
                                               truth[i - 1].lat, truth[i - 1].lon, truth[i - 1].h);
        ASSERT_GT(horizontal(step), 55.0) << i;
        ASSERT_LT(horizontal(step), 85.0) << i;
        ASSERT_LT(std::fabs(step.up), 6.0) << i;
        highest_roll = std::max(highest_roll, std::fabs(truth[i].a1));
    }
    EXPECT_GT(highest_roll, 10.0);  // it does turn
    EXPECT_LT(highest_roll, 35.0);
    for (const auto& r : truth) {
        ASSERT_GT(r.lat, 45.0);
        ASSERT_LT(r.lat, 60.0);
    }
}

TEST(Sim, ErrorsHaveTheirIntendedSizes) {
    TempDir tmp;
    auto o = small_flight(tmp.file("f"));
    o.duration_s = 3600.0;
    o.ins_rate_hz = 1.0;
    o.gps_noise_m = 2.0;
    // The 8th INS value then carries a height closer to the truth than the 4th, which the sums
    // below compare.
    o.ins_alt_height = true;
    sim::write_flight(o);
    const auto truth = read_track(o.out_dir + "/truth.txt");
    const auto ins = read_track(o.out_dir + "/ins.txt");
    ASSERT_EQ(ins.size(), truth.size());

    double ins_max = 0.0, better_sq = 0.0, poorer_sq = 0.0;
    for (std::size_t i = 0; i < ins.size(); ++i) {
        ins_max = std::max(ins_max, horizontal(error_of(ins[i], truth[i], ins[i].h)));
        // better_sq sums the squared error of the 8th value, poorer_sq that of the 4th.
        better_sq += std::pow(ins[i].alt - truth[i].h, 2);
        poorer_sq += std::pow(ins[i].h - truth[i].h, 2);
    }
    EXPECT_LT(horizontal(error_of(ins.front(), truth.front(), 0.0)), 0.2);  // aligned at the start
    EXPECT_GT(ins_max, 50.0);
    EXPECT_LT(ins_max, 1500.0);
    EXPECT_LT(better_sq * 10.0, poorer_sq);  // --insalth: the 8th value is the better height

    // GPS noise: 2 m per horizontal axis, 4 m vertically.
    const auto gps = read_gps(o.out_dir + "/gps.txt", tools::Run{});
    double h_sq = 0.0, v_sq = 0.0;
    long n = 0;
    // i only moves forward, relying on GPS and truth times both rising.
    for (std::size_t i = 0, k = 0; k < gps.track.size(); ++k, ++n) {
        while (truth[i].time < gps.hours[k] - 1e-9) ++i;  // INS and GPS both at 1 Hz
        const auto e = tools::offset_metres(gps.track.lat[k], gps.track.lon[k], gps.track.height[k],
                                            truth[i].lat, truth[i].lon, truth[i].h);
        h_sq += e.north * e.north + e.east * e.east;
        v_sq += e.up * e.up;
    }
    // 2 m of noise on each horizontal axis gives a horizontal RMS of √(2² + 2²) = 2√2 ≈ 2.83 m.
    EXPECT_NEAR(std::sqrt(h_sq / n), 2.0 * std::sqrt(2.0), 0.2);
    EXPECT_NEAR(std::sqrt(v_sq / n), 4.0, 0.3);
}

// Two outages in an hour lie near its thirds, a quarter of a third either way
// at most (their starts are whole seconds), whatever the seed.
TEST(Sim, OutagesAreSpreadOverTheFlight) {
    // Twenty seeds, each planning two 60 s outages over 3600 s.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const auto outages = sim::plan_outages(3600.0, 2, 60.0, seed);
        ASSERT_EQ(outages.size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_EQ(outages[k].end - outages[k].start, 60.0);
            // The middles must lie near 1200 s and 2400 s; 300.5 is a quarter of 1200 plus half a
            // second for starts rounded to whole seconds.
            EXPECT_NEAR((outages[k].start + outages[k].end) / 2, 1200.0 * (k + 1), 300.5) << seed;
        }
    }
}

// Each case lists arguments and whether parse_args must accept them, i.e. leave its error empty.
TEST(SimOptions, ParsesAndChecksTheCommandLine) {
    struct Case {
        std::vector<std::string_view> args;
        bool usable;
    };
    const Case cases[] = {
        {{"--out", "x"}, true},
        {{"--out", "x", "--ins-rate", "400", "--gps-rate", "0.5", "--insalth", "--gps-header"},
         true},
        {{}, false},
        {{"--out"}, false},
        {{"--out", "x", "--ins-rate", "401"}, false},
        {{"--out", "x", "--gps-rate", "0.4"}, false},
        {{"--out", "x", "--duration", "abc"}, false},
        {{"--out", "x", "--outages", "3", "--outage-length", "700"}, false},
        {{"--out", "x", "--bogus"}, false},
        // Values whose written numbers would not fit their fields.
        {{"--out", "x", "--tshift", "1e308"}, false},
        {{"--out", "x", "--tshift", "-86400", "--gps-noise", "1000", "--tau", "86400"}, true},
        {{"--out", "x", "--tshift", "86400.5"}, false},
        {{"--out", "x", "--gps-noise", "1e308"}, false},
        {{"--out", "x", "--tau", "1e6"}, false},
        {{"--out", "x", "--outages", "1001", "--outage-length", "0"}, false},
        {{"--out", "x", "--lever-arm", "3,-1,-2"}, true},
        {{"--out", "x", "--lever-arm", "3,-1"}, false},
        {{"--out", "x", "--lever-arm", "3,-1,-2,0"}, false},
        {{"--out", "x", "--lever-arm", "0,0,-101"}, false},
    };
    for (const auto& c : cases) {
        const auto parsed = sim::parse_args(c.args);
        // The case's index, the pointer difference from the start of the table, is printed on
        // failure.
        EXPECT_EQ(parsed.error.empty(), c.usable)
            << parsed.error << " (case " << (&c - cases) << ")";
    }
    const std::vector<std::string_view> full = {"--out",    "d",    "--seed",    "7",
                                                "--tshift", "-2.5", "--no-truth"};
    const auto parsed = sim::parse_args(full);
    EXPECT_EQ(parsed.options.seed, 7u);
    // parse_args keeps tshift_s in seconds; only the dialogue holds it in hours.
    EXPECT_EQ(parsed.options.tshift_s, -2.5);
    EXPECT_FALSE(parsed.options.write_truth);
}

// Over 200000 draws the mean must be within 0.01 of 0 and the RMS within 0.01 of 1.
TEST(Rng, NormalVariatesHaveUnitSpread) {
    sim::Rng rng(42, 0);
    double sum = 0.0, sum_sq = 0.0;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        const double z = rng.normal();
        sum += z;
        sum_sq += z * z;
    }
    EXPECT_NEAR(sum / n, 0.0, 0.01);
    EXPECT_NEAR(std::sqrt(sum_sq / n), 1.0, 0.01);
}

}  // namespace
