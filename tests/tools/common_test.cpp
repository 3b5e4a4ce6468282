#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "products/draped_output.hpp"
#include "report/dialogue_file.hpp"
#include "report/tracks.hpp"
#include "temp_dir.hpp"
#include "text/failure.hpp"
#include "text/fixed_form.hpp"
#include "tolvek/draped_file.hpp"
#include "tolvek/exit_codes.hpp"
#include "tolvek/fields.hpp"
#include "tolvek/time_scale.hpp"

namespace {

// What the widest field shows of a value, without its padding.
std::string field_shows(double value, int decimals) {
    const std::string field = tolvek::field_text(value, tolvek::max_field_width, decimals);
    return field.substr(field.find_first_not_of(' '));
}

TEST(Fields, RoundAsTolvekDoesWithoutPadding) {
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {0.125, 2, "0.12"},  // an exact tie goes to the even digit
        {0.375, 2, "0.38"},
        {2.5, 0, "2"},
        {-0.7, 0, "-1"},
        {-0.00004, 4, "0.0000"},  // rounds to zero: no minus sign
        {-12.345649, 4, "-12.3456"},
        {10.0, 10, "10.0000000000"},
        {10.0 + 1.0 / 180000.0, 10, "10.0000055556"},
        {295200.25, 4, "295200.2500"},
    };
    for (const auto& c : cases) EXPECT_EQ(tolvek::number_text(c.value, c.decimals), c.expected);
    EXPECT_EQ(tolvek::field_text(0.125, 8, 2), "    0.12");
}

// The exact integer path of number_text against tolvek's field writer, on
// ties, values just beside them, tiny and huge magnitudes and many random ones.
void expect_same_as_field_writer(const std::vector<double>& values, int decimals) {
    for (double v : values)
        ASSERT_EQ(tolvek::number_text(v, decimals), field_shows(v, decimals)) << v;
}

TEST(Fields, FastPathWritesWhatTheFieldWriterWrites) {
    std::vector<double> values = {
        0.0,    -0.0,    0.125,  -0.125,  0.00048828125,      -2.5e-11,
        5e-11,  4.9e-11, 1e-300, -1e-300, 4503599627370495.5, 4503599627370496.0,
        9.2e18, -9.3e18, 1e25};
    // Exact ties at one, four and ten decimals, and their neighbours.
    for (double tie : {0.25, 0.75, 0.03125, 1.03125, 0.00048828125, 56.0000000000390625}) {
        values.push_back(tie);
        values.push_back(-tie);
        values.push_back(std::nextafter(tie, 0.0));
        values.push_back(std::nextafter(tie, 1.0));
    }
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> exponent(-13.0, 12.0);
    for (int i = 0; i < 100000; ++i) {
        const double v = std::pow(10.0, exponent(random));
        values.push_back(i % 2 == 0 ? v : -v);
    }
    for (int decimals : {1, 4, 7, 10}) expect_same_as_field_writer(values, decimals);
}

TEST(Fields, ColumnsReadWhatTolvekReads) {
    double v = 0.0;
    EXPECT_TRUE(tolvek::read_field(" 10.5D1 |", 0, 8, v));
    EXPECT_EQ(v, 105.0);
    EXPECT_TRUE(tolvek::read_field("xx   .5", 2, 5, v));
    EXPECT_EQ(v, 0.5);
    EXPECT_FALSE(tolvek::read_field("*********", 0, 9, v));  // an overflowed field
    EXPECT_FALSE(tolvek::read_field("     ", 0, 5, v));
    EXPECT_FALSE(tolvek::read_field(" 1.0", 0, 5, v));  // the line ends inside the field
}

TEST(DialogueFile, ReadsEveryFormTolvekAccepts) {
    struct Case {
        const char* text;
        double tau_s;
        bool gpshead, insalth;
    };
    const Case cases[] = {
        {"ins.txt   \ngps.txt\n10.5 12 36 6.0D1 .TRUE. ..F\n", 60.0, true, false},
        {"ins.txt\r\ngps.txt\r\n10.5, 12.0\r\n36 60\r\n.FALSE. .true.\r\n", 60.0, false, true},
        {"ins.txt\ngps.txt\n10.5 12 3.6e1 0.6E2 2*T\n", 60.0, true, true},
        {"ins.txt\ngps.txt\n10.5 12 36 1.5+1 t f", 15.0, true, false},
    };
    for (const auto& c : cases) {
        TempDir tmp;
        tmp.write("dialogue.txt", c.text);
        const auto d = tools::read_dialogue_file(tmp.file("dialogue.txt"));
        EXPECT_EQ(d.insfile, "ins.txt") << c.text;  // trailing blanks are not part of the name
        EXPECT_EQ(d.gpsfile, "gps.txt") << c.text;
        EXPECT_EQ(d.t0, 10.5) << c.text;
        EXPECT_EQ(d.t1, 12.0) << c.text;
        EXPECT_EQ(d.tshift, 36.0 * (1.0 / 3600.0)) << c.text;  // hours, as tolvek keeps it
        EXPECT_EQ(d.tau, c.tau_s) << c.text;
        EXPECT_EQ(d.gpshead, c.gpshead) << c.text;
        EXPECT_EQ(d.insalth, c.insalth) << c.text;
    }
}

TEST(DialogueFile, RefusesWhatTolvekRefuses) {
    struct Case {
        const char* text;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {"ins.txt\ngps.txt\n10 11 0 60 F\n", tolvek::exit_file, "\" ended before the dialogue"},
        {"ins.txt\ngps.txt\n10 11 0 60 F Y\n", tolvek::exit_bad_value, "line 3"},
        {"ins.txt\ngps.txt\n10 11 0 6.0X1 F F\n", tolvek::exit_bad_value, "\"6.0X1\""},
    };
    for (const auto& c : cases) {
        TempDir tmp;
        tmp.write("dialogue.txt", c.text);
        try {
            tools::read_dialogue_file(tmp.file("dialogue.txt"));
            ADD_FAILURE() << c.text;
        } catch (const tolvek::Error& e) {
            EXPECT_EQ(tolvek::exit_code(e.kind()), c.code) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(tools::read_dialogue_file("/nonexistent/dialogue.txt"), tolvek::Error);
}

// The GPS file's times on the INS time scale, read as the helpers read it.
std::vector<double> read_gps_hours(const std::string& path, bool header, double tshift_s,
                                   tolvek::GpsTrack& gps) {
    tolvek::ReadOptions o;
    if (header) o.from = tolvek::Format::numbered;
    gps = tools::read_gps_file("GPS file", path, o, {});
    return tolvek::gps_hours(gps, tshift_s * (1.0 / 3600.0));
}

TEST(GpsReader, RemovesTheFirstRecordsWholeDaysAndTheTimeShift) {
    struct Case {
        const char* name;
        const char* text;
        bool header;
        double first_s, second_s;  // seconds of the first record's day
    };
    const Case cases[] = {
        // Day 3, 800 s into the day; the next record lies on the following day.
        {"plain", "260000 56.1 9.4 100.5\n345700 56.2 9.5 101\n", false, 800.0, 86500.0},
        {"header", "no lat lon h t\r\n1 56.1 9.4 100.5 260000\r\n2 56.2 9.5 101 345700", true,
         800.0, 86500.0},
        // After noon: the day is truncated, not rounded up to the next one.
        {"afternoon", "50000 56.1 9.4 100.5\n50001 56.2 9.5\n101\n", false, 50000.0, 50001.0},
        {"last second", "345599.5 56.1 9.4 100.5\n345600.5 56.2 9.5 101\n", false, 86399.5,
         86400.5},
    };
    for (const auto& c : cases) {
        TempDir tmp;
        tmp.write("gps.txt", c.text);
        tolvek::GpsTrack gps;
        const auto hours = read_gps_hours(tmp.file("gps.txt"), c.header, 36.0, gps);
        ASSERT_EQ(hours.size(), 2u) << c.name;
        EXPECT_EQ(hours[0], c.first_s * (1.0 / 3600.0) - 36.0 * (1.0 / 3600.0)) << c.name;
        EXPECT_EQ(hours[1], c.second_s * (1.0 / 3600.0) - 36.0 * (1.0 / 3600.0)) << c.name;
        EXPECT_EQ(gps.lat[0], 56.1) << c.name;
        EXPECT_EQ(gps.lon[1], 9.5) << c.name;
        EXPECT_EQ(gps.height[1], 101.0) << c.name;
    }
}

TEST(InsReading, ReadsFreeFormRecords) {
    TempDir tmp;
    // A record over two lines, one with a value too many (ignored, as tolvek
    // ignores the rest of a line), one with a null value (keeps the last one).
    tmp.write("ok.txt", "10.5 56 9 100 1 2 3\n99\n\n10.6,56,9,100,1,2,3,98,extra\n10.7 6* 97\n");
    tolvek::ReadOptions as_tolvek;  // tolvek's INS layout, as a dialogue's run reads it
    as_tolvek.from = tolvek::Format::ins_plain;
    const auto ok = tools::read_ins_file("INS file", tmp.file("ok.txt"), as_tolvek, {});
    ASSERT_EQ(ok.size(), 3u);
    EXPECT_EQ(ok.alt[0], 99.0);
    EXPECT_EQ(ok.time[1], 10.6);
    EXPECT_EQ(ok.alt[1], 98.0);
    EXPECT_EQ(ok.time[2], 10.7);
    EXPECT_EQ(ok.height[2], 100.0);
    EXPECT_EQ(ok.alt[2], 97.0);

    tmp.write("bad.txt", "10.5 56 9 100 1 2 3 x\n");
    try {
        tools::read_ins_file("INS file", tmp.file("bad.txt"), as_tolvek, {});
        ADD_FAILURE();
    } catch (const tolvek::Error& e) {
        EXPECT_EQ(e.kind(), tolvek::ErrorKind::bad_value);
        EXPECT_EQ(std::string(e.what()), "INS file \"" + tmp.file("bad.txt") +
                                             "\", line 1: cannot read \"x\" as a real number");
    }
}

// The draped file reader takes back what tolvek's writer puts in tolvek.pos,
// a field of asterisks as an unreadable line, and refuses a file cut short.
TEST(DrapedFile, ReadsWhatTolvekWritesAndRefusesACutFile) {
    TempDir tmp;
    tolvek::DrapedTrack d;
    for (int k = 0; k < 3; ++k) {
        d.time.push_back(36000.0 + k);  // s of the day
        d.lat.push_back(56.0 + k * 1e-6);
        d.lon.push_back(-9.5);
        d.height.push_back(k == 1 ? 1e9 : 100.125);  // too wide for its field
        d.a1.push_back(1.0);
        d.a2.push_back(2.0);
        d.a3.push_back(3.0);
    }
    tolvek::OutputFile out(tmp.file("tolvek.pos"));
    out.open({});
    tolvek::write_draped(d, out);
    out.finish();
    tolvek::DrapedFile file(tmp.file("tolvek.pos"));
    tolvek::DrapedRecord r;
    std::vector<bool> readable;
    for (bool ok; file.next(r, ok);) readable.push_back(ok);
    EXPECT_EQ(readable, (std::vector<bool>{true, false, true}));
    EXPECT_NEAR(r.time, 10.0 + 2.0 / 3600.0, 0.5e-7);
    EXPECT_EQ(r.lat, 56.000002);
    EXPECT_EQ(r.lon, -9.5);
    EXPECT_EQ(r.height, 100.12);
    EXPECT_EQ(r.a3, 3.0);

    const std::string whole = read_file(tmp.file("tolvek.pos"));
    tmp.write("cut.pos", whole.substr(0, whole.size() - 2));
    tolvek::DrapedFile cut(tmp.file("cut.pos"));
    try {
        for (bool ok; cut.next(r, ok);) {
        }
        ADD_FAILURE() << "a cut file was read whole";
    } catch (const tolvek::Error& e) {
        EXPECT_EQ(e.kind(), tolvek::ErrorKind::bad_value);
        EXPECT_NE(std::string(e.what()).find("cut.pos: line 3 has no line end"), std::string::npos)
            << e.what();
    }
}

}  // namespace
