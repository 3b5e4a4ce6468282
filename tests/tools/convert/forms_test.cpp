// Input forms and option values at their documented edges, each against
// records worked out by hand: zone offsets of both signs, JST, a lowercase
// checksum, a leap second written as second 60, east longitudes past 180, a
// ppp quality, and fixes exactly --max-gap apart.

#include <gtest/gtest.h>

#include "run_convert.hpp"

namespace {

using Lines = std::vector<std::string>;

std::string record(const char* time, const char* position) {
    return std::string(time) + position + "\n";
}

// GPS seconds of the week for the first dated record; 2017-01-01 is the first
// day of a GPS week, and GPS - UTC went from 17 s to 18 s at its start.
constexpr const char* munich = "   48.1173000000   11.5166666667    592.3000";
constexpr const char* tokyo = "   35.5000000000  139.7500000000     40.0000";
constexpr const char* turin = "   45.0000000000    7.0000000000";

TEST(ConvertForms, EachFormAtItsHandWorkedTime) {
    TempDir dir;
    dir.write("east.txt", "36000 45 180 100\n36001 45 286.25 100\n36002 45 359.75 100\n");
    dir.write("leap.csv",
              "time,lat,lon,height\n2016-12-31T23:59:59Z,48.1173,11.5166666667,592.3\n"
              "2016-12-31T23:59:60Z,48.1173,11.5166666667,592.3\n"
              "2017-01-01T00:00:00Z,48.1173,11.5166666667,592.3\n");
    const struct {
        const char* name;
        Lines args;
        std::string out;
    } cases[] = {
        // 09:00+09:00 and 05:30:02+05:30 are 00:00:00 and 00:00:02 UTC on
        // 2017-01-01; 19:00:01-05:00 on 2016-12-31 is 00:00:01 UTC the next day.
        {"zone offsets of both signs",
         {fixture("zone_offsets.csv")},
         record("       18.000000", tokyo) + record("       19.000000", tokyo) +
             record("       20.000000", tokyo)},
        // JST is UTC + 9 h: 08:59:59 is 23:59:59 UTC of the day before (17 s then).
        {"JST solution file",
         {fixture("jst.pos")},
         record("       16.000000", tokyo) + record("       18.000000", tokyo)},
        // 23:59:60 UTC is the leap second itself, 00:00:17 GPS time.
        {"GGA stamped 235960",
         {fixture("leap_second.nmea")},
         record("       16.000000", munich) + record("       17.000000", munich) +
             record("       18.000000", munich)},
        {"ISO 8601 UTC times through the leap second",
         {"leap.csv"},
         record("       16.000000", munich) + record("       17.000000", munich) +
             record("       18.000000", munich)},
        // 2020-03-16 is a Monday: 10:00:08 UTC is 86400 + 36008 + 18 s into the week.
        {"lowercase checksums",
         {"--date", "2020-03-16", fixture("lowercase_checksum.nmea")},
         "   122426.000000" + std::string(turin) + "    347.5000\n" + "   122427.000000" + turin +
             "    347.5000\n"},
        {"longitudes from 180 to 360",
         {"east.txt"},
         "    36000.000000   45.0000000000  180.0000000000    100.0000\n"
         "    36001.000000   45.0000000000  286.2500000000    100.0000\n"
         "    36002.000000   45.0000000000  359.7500000000    100.0000\n"},
        // ppp ranks between float and dgps: quality 4 (dgps) is below it.
        {"quality 6 in a table is ppp",
         {"--min-quality", "ppp", fixture("ppp_quality.csv")},
         "    36000.000000   45.0000000000    7.0000000000    100.0000\n"
         "    36001.000000   45.0000000000    7.0000000000    100.0000\n"},
    };
    for (const auto& c : cases) {
        const auto r = run_convert(dir, c.args);
        EXPECT_EQ(r.code, 0) << c.name << "\n" << r.err;
        EXPECT_EQ(r.out, c.out) << c.name << "\n" << r.err;
    }
}

// Two fixes at most --max-gap apart are bridged, also when the gap is
// written in decimals that are not exact in binary (1.2 s at the default).
TEST(ConvertForms, FixesExactlyMaxGapApartAreBridged) {
    TempDir dir;
    dir.write("gap.txt", "36000.0 45 7 100\n36001.5 45 7 103\n36003.0 45 7 106\n");
    dir.write("fifths.txt", "36000.2 45 7 100\n36001.4 45 7 106\n");
    const struct {
        Lines args;
        Lines times;
    } cases[] = {
        {{"--resample", "--max-gap", "1.5", "gap.txt"}, {"36000", "36001", "36002", "36003"}},
        {{"--resample", "--max-gap", "1.25", "gap.txt"}, {"36000", "36003"}},
    };
    for (const auto& c : cases) {
        const auto r = run_convert(dir, c.args);
        ASSERT_EQ(r.code, 0) << c.args.back() << "\n" << r.err;
        Lines times;
        for (std::size_t at = 0; at + 16 <= r.out.size(); at = r.out.find('\n', at) + 1)
            times.push_back(r.out.substr(at + 4, 5));
        EXPECT_EQ(times, c.times) << c.args[2] << "\n" << r.out;
    }
    // 36001 lies 0.8 s after 36000.2, two thirds of the way to 36001.4.
    EXPECT_EQ(run_convert(dir, {"--resample", "fifths.txt"}).out,
              "    36001.000000   45.0000000000    7.0000000000    104.0000\n");
}

}  // namespace
