// tolvek-convert --to sbet: the binary trajectory it writes (times in seconds
// of the GPS week, angles in radians, what the track lacks as 0), read back by
// the converter's own reader as the track it came from.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "run_convert.hpp"

namespace {

using Record = std::array<double, 17>;
constexpr double degrees_per_radian = 180.0 / std::numbers::pi;  // the reader's factor

std::vector<Record> records_of(const std::string& bytes) {
    EXPECT_EQ(bytes.size() % sizeof(Record), 0u);
    std::vector<Record> out(bytes.size() / sizeof(Record));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(Record));
    return out;
}

bool mentions(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Within one unit in the last place of the degrees: angles that no double of
// radians gives back exactly (7.25 is one).
void expect_angle(double radians, double degrees, std::size_t k) {
    const double back = radians * degrees_per_radian;
    const double unit = std::nextafter(std::fabs(degrees), 1e9) - std::fabs(degrees);
    EXPECT_LE(std::fabs(back - degrees), unit) << k << ": " << degrees;
}

// tolvek's INS layout out to SBET and back: heights as read, angles as the
// reader's radians to degrees gives them (exact where a double can be, see
// SbetLayout), the rest 0; the track converted back to tolvek's layout is the
// one the text gives.
TEST(ConvertSbet, OutAndBackGiveTheSameTrack) {
    TempDir dir;
    const double values[2][7] = {
        {10.5, 45.5, 7.25, 250.125, 1.5, -2.25, 359.5},
        {10.5000013889, -33.1234567891, -70.9876543219, -12.5, -0.000001, 89.999999, 0.000001}};
    dir.write("ins.txt",
              "10.5 45.5 7.25 250.125 1.5 -2.25 359.5 250.125\n"
              "10.5000013889 -33.1234567891 -70.9876543219 -12.5 -0.000001 89.999999 0.000001 "
              "-12.5\n");
    const auto out =
        run_convert(dir, {"--to", "sbet", "--date", "2024-02-07", "ins.txt", "-o", "t.sbet"});
    ASSERT_EQ(out.code, 0) << out.err;
    const auto records = records_of(read_file(dir.file("t.sbet")));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0][0], 3 * 86400.0 + 10.5 * 3600.0);  // Wednesday 10:30 GPS time
    for (std::size_t k = 0; k < records.size(); ++k) {
        const Record& v = records[k];
        const double* want = values[k];
        EXPECT_EQ(v[3], want[3]) << k;
        for (std::size_t i : {1u, 2u}) expect_angle(v[i], want[i], k);
        for (std::size_t i : {7u, 8u, 9u}) expect_angle(v[i], want[i - 3], k);
        for (std::size_t i : {4u, 5u, 6u, 10u, 11u, 12u, 13u, 14u, 15u, 16u})
            EXPECT_EQ(v[i], 0.0) << k << " " << i;
    }
    const auto back = run_convert(dir, {"--to", "ins", "t.sbet"});
    ASSERT_EQ(back.code, 0) << back.err;
    EXPECT_EQ(back.out, run_convert(dir, {"--to", "ins", "ins.txt"}).out);
}

// Hours past 24 go on into the next days of the week, and past the end of
// Saturday into the next GPS week, counted again from its Sunday; the reader
// takes the week's new start as time going on.
TEST(ConvertSbet, HoursPastMidnightAndIntoTheNextGpsWeek) {
    TempDir dir;
    const std::string rest = " 45.5 7.25 250 1 2 3 250\n";
    const struct {
        std::vector<const char*> hours;
        const char* date;
        std::vector<double> sow;
    } cases[] = {
        // Wednesday 23:30, Thursday 00:15 and 23:45.
        {{"23.5", "24.25", "47.75"}, "2024-02-07", {343800, 346500, 431100}},
        // Saturday 23:45, then Sunday 00:30 of the next week.
        {{"23.75", "24.5"}, "2024-02-10", {603900, 1800}},
    };
    for (const auto& c : cases) {
        std::string text;
        for (const char* h : c.hours) text += h + rest;
        dir.write("ins.txt", text);
        const auto r =
            run_convert(dir, {"--to", "sbet", "--date", c.date, "ins.txt", "-o", "t.sbet"});
        ASSERT_EQ(r.code, 0) << r.err;
        const auto records = records_of(read_file(dir.file("t.sbet")));
        ASSERT_EQ(records.size(), c.sow.size());
        for (std::size_t k = 0; k < records.size(); ++k)
            EXPECT_EQ(records[k][0], c.sow[k]) << c.date << " " << k;
        const auto back = run_convert(dir, {"--to", "ins", "t.sbet"});
        ASSERT_EQ(back.code, 0) << back.err;
        EXPECT_EQ(back.out, run_convert(dir, {"--to", "ins", "ins.txt"}).out) << c.date;
    }
}

// Hours of the day cannot be put in the week without the date: one line says
// what to give, and nothing is written. Seconds are written as they are, or
// as the file's own week dates them.
TEST(ConvertSbet, HoursWithoutADateAreRefusedSecondsNeedNone) {
    TempDir dir;
    dir.write("ins.txt", "10.5 45.5 7.25 250 1 2 3 250\n");
    dir.write("tolvek.pos",
              " 14.0000972  55.6000050   12.5000147   120.19  -0.068  -0.480   47.070\n");
    for (const char* hours : {"ins.txt", "tolvek.pos"}) {
        const auto r = run_convert(dir, {"--to", "sbet", hours, "-o", "t.sbet"});
        EXPECT_EQ(r.code, 3) << hours;
        EXPECT_EQ(r.err,
                  std::string("tolvek-convert: input file \"") + hours +
                      "\" gives hours of a day it does not date, and a binary trajectory counts "
                      "seconds of the GPS week; give it with --date YYYY-MM-DD\n");
        EXPECT_FALSE(std::filesystem::exists(dir.file("t.sbet"))) << hours;
    }
    dir.write("gps.txt", "36000 45 7 100\n");
    const struct {
        std::string file;
        double first;
        double lat;
    } seconds[] = {
        {"gps.txt", 36000, 45},
        {fixture("week_quality.pos"), 138001, 45.063701774},  // GPS week 2097
    };
    for (const auto& s : seconds) {
        const auto r = run_convert(dir, {"--to", "sbet", s.file});
        ASSERT_EQ(r.code, 0) << s.file << "\n" << r.err;
        EXPECT_FALSE(mentions(r.err, "warning")) << r.err;
        const auto records = records_of(r.out);
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records[0][0], s.first) << s.file;
        EXPECT_EQ(records[0][1] * degrees_per_radian, s.lat) << s.file;
        EXPECT_EQ(records[0][9], 0.0) << s.file;  // a GPS track has no attitude
    }
}

}  // namespace

// A trajectory west of Greenwich and south of the equator, its format told
// from its content: longitude -1.3 rad is -74.484513367 degrees, latitude
// -0.6 rad -34.377467707 degrees.
TEST(ConvertSbet, WestOfGreenwichIsDetectedAndRead) {
    TempDir dir;
    std::string bytes;
    for (int k = 0; k < 3; ++k) {
        Record v{};
        v[0] = 36000.0 + k;
        v[1] = -0.6;
        v[2] = -1.3;
        v[3] = 250.0;
        bytes.append(reinterpret_cast<const char*>(v.data()), sizeof v);
    }
    dir.write("west.sbet", bytes);
    const auto r = run_convert(dir, {"--to", "ins", "west.sbet"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(mentions(r.err, "binary trajectory")) << r.err;
    double time, lat, lon, height;
    ASSERT_EQ(std::sscanf(r.out.c_str(), "%lf %lf %lf %lf", &time, &lat, &lon, &height), 4)
        << r.out;
    EXPECT_EQ(time, 10.0);  // 36000 s of the week: 10 h of its first day
    EXPECT_NEAR(lat, -34.377467707, 1e-9);
    EXPECT_NEAR(lon, -74.484513367, 1e-9);
    EXPECT_EQ(height, 250.0);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3);
}
