// NMEA logs dated from their RMC and ZDA sentences or --date, across midnight
// either way, but never from a void RMC; GGA sentences without the geoid
// separation; GnssLogger's wrapped sentences: through tolvek-convert, and
// through tolvek reading the log itself, which must drape exactly as on the
// conversion.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "run_convert.hpp"

namespace {

using Lines = std::vector<std::string>;

bool mentions(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// "$body*hh" with the checksum worked out.
std::string sentence(const std::string& body) {
    unsigned sum = 0;
    for (const char c : body) sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\n", sum);
    return "$" + body + tail;
}

std::string gga(const std::string& time, const std::string& separation = "47.5") {
    return sentence("GPGGA," + time + ",4500.0000,N,00700.0000,E,1,8,1.0,300.0,M," + separation +
                    ",M,,");
}
std::string rmc(const std::string& time, const std::string& ddmmyy, const std::string& status = "A",
                const std::string& mode = "A") {
    return sentence("GPRMC," + time + "," + status + ",4500.0000,N,00700.0000,E,0.0,0.0," + ddmmyy +
                    ",,," + mode);
}
std::string zda(const std::string& time, const std::string& dd_mm_yyyy) {
    return sentence("GPZDA," + time + "," + dd_mm_yyyy + ",00,00");
}

// The first field (time) of each record written.
Lines times(const std::string& out) {
    Lines t;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) t.push_back(line.substr(0, 16));
    return t;
}

std::string at(double seconds) {
    char field[24];
    std::snprintf(field, sizeof field, "%16.6f", seconds);
    return field;
}

// 2020-03-15 is the Sunday a GPS week starts with; GPS - UTC was 18 s.
constexpr double sunday = 18.0;
constexpr double monday = 86400.0 + 18.0;

TEST(ConvertNmea, EachRecordTakesTheNearestDate) {
    TempDir dir;
    const struct {
        const char* name;
        std::string log;
        Lines args;
        Lines times;
        const char* warning;  // nullptr: none
    } cases[] = {
        // The log starts fourteen hours before midnight; the first date comes after it.
        {"records before a date sentence after midnight",
         gga("100000.00") + gga("160000.00") + gga("220000.00") + gga("235959.00") +
             gga("000001.00") + rmc("000001.00", "160320"),
         {},
         {at(sunday + 36000), at(sunday + 57600), at(sunday + 79200), at(sunday + 86399),
          at(monday + 1)},
         nullptr},
        {"records after a date sentence before midnight",
         rmc("235959.00", "150320") + gga("235959.00") + gga("000000.00") + gga("100000.00"),
         {},
         {at(sunday + 86399), at(monday), at(monday + 36000)},
         nullptr},
        {"a date sentence after the last record",
         gga("235959.00") + gga("000000.00") + zda("000001.00", "16,03,2020"),
         {},
         {at(sunday + 86399), at(monday)},
         nullptr},
        // A receiver whose date jumps: each record takes the nearer sentence.
        {"the nearer of two disagreeing dates",
         rmc("100000.00", "150320") + gga("100001.00") + gga("100005.00") +
             rmc("100006.00", "170320"),
         {},
         {at(sunday + 36001), at(sunday + 2 * 86400.0 + 36005)},
         nullptr},
        {"--date agreeing across midnight",
         gga("235959.00") + rmc("000000.00", "160320") + gga("000000.00"),
         {"--date", "2020-03-15"},
         {at(sunday + 86399), at(monday)},
         nullptr},
        // 23:59:59 UTC on 2020-03-14 is 00:00:17 GPS time on the Sunday.
        {"--date wins over a date sentence, with a warning",
         gga("235959.00") + rmc("000000.00", "160320") + gga("000000.00"),
         {"--date", "2020-03-14"},
         {at(17), at(18)},
         "tolvek-convert: warning: input file \"log.nmea\", line 2: the date sentence gives "
         "2020-03-16 where "
         "--date makes it 2020-03-15; --date is used"},
    };
    for (const auto& c : cases) {
        dir.write("log.nmea", c.log);
        Lines args = c.args;
        args.push_back("log.nmea");
        const auto r = run_convert(dir, args);
        ASSERT_EQ(r.code, 0) << c.name << "\n" << r.err;
        EXPECT_EQ(times(r.out), c.times) << c.name << "\n" << r.out;
        EXPECT_EQ(mentions(r.err, "warning"), c.warning != nullptr) << c.name << "\n" << r.err;
        if (c.warning) {
            EXPECT_TRUE(mentions(r.err, c.warning)) << r.err;
        }
    }
}

TEST(ConvertNmea, HeightsWithoutTheGeoidSeparation) {
    TempDir dir;
    dir.write("msl.nmea", rmc("100000.00", "150320") + gga("100000.00", "") + gga("100001.00", ""));
    dir.write("mixed.nmea", rmc("100000.00", "150320") + gga("100000.00") + gga("100001.00", "") +
                                gga("100002.00", "-3.0"));
    const struct {
        Lines args;
        int code;
        Lines heights;  // last field of each record written
        Lines said;
    } cases[] = {
        {{"msl.nmea"},
         4,
         {},
         {"no usable record", "2 GGA sentences without a height: no geoid separation",
          "--height msl"}},
        {{"--height", "msl", "msl.nmea"},
         0,
         {"300.0000", "300.0000"},
         {"tolvek-convert: warning: input file \"msl.nmea\": heights are the GGA altitudes above "
          "mean sea level"}},
        // The separation is left out when given, too.
        {{"--height", "msl", "mixed.nmea"}, 0, {"300.0000", "300.0000", "300.0000"}, {}},
        {{"mixed.nmea"},
         0,
         {"347.5000", "297.0000"},
         {"1 GGA sentence without a height: no geoid separation (--height msl takes its altitude "
          "above mean sea level) (first at line 3)"}},
        {{"--height", "msl", "--to", "ins", "msl.nmea"}, 2, {}, {"--height msl"}},
        {{"--height", "sea", "msl.nmea"}, 2, {}, {"--height"}},
    };
    dir.write("plain.txt", "36000 45 7 100\n36001 45 7 100\n");
    for (const auto& c : cases) {
        const auto r = run_convert(dir, c.args);
        EXPECT_EQ(r.code, c.code) << c.args[0] << "\n" << r.err;
        Lines heights;
        std::istringstream out(r.out);
        for (std::string line; std::getline(out, line);)
            heights.push_back(line.substr(line.find_last_of(' ') + 1));
        EXPECT_EQ(heights, c.heights) << c.args[0];
        for (const auto& s : c.said) EXPECT_TRUE(mentions(r.err, s)) << s << "\n" << r.err;
    }
    // Other formats give their heights as they are.
    const auto plain = run_convert(dir, {"--height", "msl", "plain.txt"});
    EXPECT_EQ(plain.code, 3);
    EXPECT_TRUE(mentions(plain.err, "--height msl: input file \"plain.txt\"")) << plain.err;
}

// A void RMC (status V or mode N) dates no fix, whatever date it carries: a
// receiver's first sentences after a restart bring a garbage date. A log left
// without a date says how many of its date sentences were void or failed
// their checksums.
TEST(ConvertNmea, VoidOrBrokenDateSentencesDateNothing) {
    TempDir dir;
    const std::string garbage = rmc("235948.00", "161206", "V", "N");
    const struct {
        const char* name;
        std::string log;
        int code;
        Lines times;
        const char* said;  // nullptr: nothing looked for
    } cases[] = {
        {"a void RMC after the fix's own date",
         rmc("100000.00", "150320") + gga("100000.00") + garbage + gga("100001.00"),
         0,
         {at(sunday + 36000), at(sunday + 36001)},
         nullptr},
        {"an RMC of status A whose mode says not valid",
         rmc("100000.00", "150320") + gga("100000.00") + rmc("235948.00", "161206", "A", "N"),
         0,
         {at(sunday + 36000)},
         nullptr},
        {"only void RMCs",
         garbage + gga("100000.00") + garbage,
         3,
         {},
         ": 2 are void (first at line 1);"},
        {"checksums failed and void",
         gga("100000.00") + "$GPRMC,100000.00,A,4500.0000,N,00700.0000,E,0.0,0.0,150320,,,A*00\n" +
             garbage + "$GPZDA,100001.00,15,03,2020,00,00*00\n" +
             "$GPZDA,100001.00,15,03,2020,00,00\n",
         3,
         {},
         "no RMC or ZDA sentence gives the date: 3 failed their checksums (first at line 2), 1 "
         "is void (first at line 3); give it with --date"},
    };
    for (const auto& c : cases) {
        dir.write("log.nmea", c.log);
        const auto r = run_convert(dir, {"log.nmea"});
        EXPECT_EQ(r.code, c.code) << c.name << "\n" << r.err;
        EXPECT_EQ(times(r.out), c.times) << c.name << "\n" << r.out;
        if (c.said) {
            EXPECT_TRUE(mentions(r.err, c.said)) << c.name << "\n" << r.err;
        }
    }
}

// Android GnssLogger's NMEA file: each sentence behind "NMEA," and followed
// by the logger's unix milliseconds. It is told and read as the same log
// without the logger's wrapping; a wrapped sentence's checksum still counts.
TEST(ConvertNmea, GnssLoggerLinesAreReadByTheirSentence) {
    TempDir dir;
    const std::string sentences[] = {gga("100000.00"), rmc("100000.00", "150320"),
                                     gga("100001.00")};
    std::string plain, wrapped;
    long ms = 1584266400000;
    for (const auto& s : sentences) {
        plain += s;
        wrapped += "NMEA," + s.substr(0, s.size() - 1) + "," + std::to_string(ms++) + "\n";
    }
    dir.write("plain.nmea", plain);
    dir.write("logger.nmea",
              wrapped +
                  "NMEA,$GPGGA,100002.00,4500.0000,N,00700.0000,E,1,8,1.0,300.0,M,47.5,M,,*00," +
                  std::to_string(ms) + "\n");
    const auto a = run_convert(dir, {"plain.nmea"});
    const auto b = run_convert(dir, {"logger.nmea"});
    ASSERT_EQ(b.code, 0) << b.err;
    EXPECT_EQ(times(b.out), (Lines{at(sunday + 36000), at(sunday + 36001)}));
    EXPECT_EQ(a.out, b.out);
    EXPECT_TRUE(mentions(b.err, "1 sentence with a bad or missing checksum (first at line 4)"))
        << b.err;
}

// Every line read is counted once: kept, skipped for a reason that says what
// it was, or a sentence other than GGA.
TEST(ConvertNmea, CountsAddUpToTheLinesRead) {
    TempDir dir;
    dir.write("log.nmea",
              "# logged on the survey laptop\n"
              "\n" +
                  gga("100000.00") + "no sentence here\n" + sentence("GPGSV,1,1,01,05,40,083,46") +
                  rmc("100000.00", "150320") + sentence("GPGGA,100001.00,,,,,0,0,,,M,,M,,") +
                  "$GPGGA,100002.00,4500.0000,N,00700.0000,E,1,8,1.0,300.0,M,47.5,M,,*00\n" +
                  gga("100002.00", "") + gga("100000.00"));
    const auto r = run_convert(dir, {"log.nmea"});
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* said :
         {"records: 9 read, 1 kept, 6 skipped, 2 sentences other than GGA\n",
          "    1 unreadable line (first at line 4)\n", "    1 comment line (first at line 1)\n",
          "    1 sentence with a bad or missing checksum (first at line 8)\n",
          "    1 record without a position fix (first at line 7)\n",
          "    1 GGA sentence without a height: no geoid separation",
          "    1 record with a time not after the previous record's (first at line 10)\n"})
        EXPECT_TRUE(mentions(r.err, said)) << said << "\n" << r.err;
}

// INS records in tolvek's layout at 10 Hz, from h0 for n records.
std::string ins_track(double h0, int n) {
    std::string text;
    char line[160];
    for (int i = 0; i < n; ++i) {
        std::snprintf(line, sizeof line, "%.10f 45.0000010 7.0000010 301.0 0.5 -0.5 90.0 301.0\n",
                      h0 + i * 0.1 / 3600.0);
        text += line;
    }
    return text;
}

ProgramRun drape(const TempDir& dir, const std::string& gps, const std::string& out,
                 const Lines& more = {}) {
    Lines args{"--ins", "ins.txt", "--gps", gps, "--tau", "10", "--output-dir", out};
    args.insert(args.end(), more.begin(), more.end());
    return run_program(dir, TOLVEK_BINARY, args);
}

// tolvek reading a log itself drapes as on the log's conversion, with the
// same dates and heights and the warnings on its own standard error.
TEST(ConvertNmea, TolvekReadsTheLogAsConverted) {
    TempDir dir;
    // 23:59:30 to 00:00:30 UTC, dated by one sentence after midnight, and a
    // second log without the geoid separation.
    std::string log, msl;
    for (int s = -30; s <= 30; ++s) {
        char time[16];
        const int sod = (s + 86400) % 86400;
        std::snprintf(time, sizeof time, "%02d%02d%02d.00", sod / 3600, sod / 60 % 60, sod % 60);
        log += gga(time);
        msl += gga(time, "");
    }
    log += zda("000031.00", "16,03,2020");
    msl = rmc("235929.00", "150320") + msl;
    dir.write("log.nmea", log);
    dir.write("msl.nmea", msl);
    // GPS 23:59:48 on Sunday, in tolvek's hours of that day, onward for 70 s.
    dir.write("ins.txt", ins_track((86388.0 - 5.0) / 3600.0, 700));
    const struct {
        const char* log;
        Lines options;
        const char* warning;
    } cases[] = {
        {"log.nmea", {}, nullptr},
        {"log.nmea", {"--date", "2020-03-16"}, "the date sentence gives 2020-03-16 where --date"},
        {"msl.nmea", {"--height", "msl"}, "above mean sea level"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string tag = std::to_string(n++);
        Lines args = c.options;
        args.insert(args.end(), {c.log, "-o", "converted" + tag + ".txt"});
        const auto converted = run_convert(dir, args);
        ASSERT_EQ(converted.code, 0) << c.log << "\n" << converted.err;
        const auto a = drape(dir, "converted" + tag + ".txt", "a" + tag);
        const auto b = drape(dir, c.log, "b" + tag, c.options);
        ASSERT_EQ(a.code, 0) << a.err;
        ASSERT_EQ(b.code, 0) << b.err;
        EXPECT_EQ(a.out, b.out) << c.log;
        for (const char* f : {"/tolvek.pos", "/tolvek.dif"})
            EXPECT_TRUE(read_file(dir.file("a" + tag + f)) == read_file(dir.file("b" + tag + f)))
                << c.log << f;
        EXPECT_FALSE(read_file(dir.file("b" + tag + "/tolvek.dif")).empty());
        if (c.warning) {
            EXPECT_TRUE(mentions(b.err, std::string("tolvek: warning: GPS file \"") + c.log))
                << b.err;
            EXPECT_TRUE(mentions(b.err, c.warning)) << b.err;
        }
    }
    // Without --height msl, the log has no usable record, and the message says how on.
    const auto refused = drape(dir, "msl.nmea", "refused");
    EXPECT_EQ(refused.code, 4);
    EXPECT_TRUE(mentions(refused.err, "--height msl")) << refused.err;
}

// A log whose fixes are all refused fails; the warnings given before that
// are still shown, ahead of the failure, by the converter and by tolvek, each
// in its own voice.
TEST(ConvertNmea, WarningsBeforeAFailureAreShown) {
    TempDir dir;
    dir.write("log.nmea", gga("235959.00") + rmc("000000.00", "160320") + gga("000000.00"));
    dir.write("ins.txt", ins_track(0.0, 10));
    const Lines options{"--date", "2020-03-14", "--min-quality", "fix"};
    Lines args = options;
    args.push_back("log.nmea");
    const struct {
        ProgramRun run;
        std::string warning;
    } cases[] = {
        {run_convert(dir, args), "tolvek-convert: warning: input file \"log.nmea\", line 2: "},
        {drape(dir, "log.nmea", "out", options),
         "tolvek: warning: GPS file \"log.nmea\", line 2: "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.run.code, 4) << c.run.err;
        const std::size_t warned = c.run.err.find(c.warning + "the date sentence gives 2020-03-16");
        EXPECT_NE(warned, std::string::npos) << c.run.err;
        EXPECT_LT(warned, c.run.err.find("no usable record")) << c.run.err;
    }
    EXPECT_FALSE(mentions(cases[1].run.err, "tolvek-convert")) << cases[1].run.err;
}

}  // namespace

// Real receiver logs kept beside the repository (skipped where absent). The
// expected readings come from the logs' own notes and sentences: the GPS-320FW
// log's two fixes lie on the 2019-04-07 its valid RMC gives, before a restart
// whose void RMCs carry garbage dates; the Pixel 6 log has 48 GGA sentences
// behind "NMEA," on 2023-11-07; both RMCs of the last log fail their checksums.
TEST(ConvertNmea, RealLogs) {
    const std::filesystem::path real = REALFILES_DIR;
    if (!std::filesystem::exists(real)) GTEST_SKIP() << "no real files at " << real;
    TempDir dir;
    const struct {
        const char* file;
        int code;
        const char* said;
    } cases[] = {
        {"set1/n08_gpsd_gp-320fw-2019-04-07-coldboot.log", 0,
         "UTC  2019-04-07 00:03:43.030 to 2019-04-07 00:03:45.030"},
        {"set2/n22_gnsslibpy_pixel6.nmea", 0,
         "UTC  2023-11-07 23:42:57.000 to 2023-11-07 23:52:21.000 (GPS - UTC = 18 s at the end)\n"
         "  tolvek hours: 23.7208333 to 23.8775000 (whole days removed: 2, as tolvek does)\n"
         "  rate: 0.08 records per second, longest interval 12.000 s\n"
         "  written: 48 records"},
        {"set2/n23_gnsslibpy_wrong_checksum.nmea", 3,
         "gives the date: 2 failed their checksums (first at line 2)"},
        {"set1/n09_gpsd_ublox-8.log", 3, "from its line 10 \"&\\x09\\x82b"},
    };
    for (const auto& c : cases) {
        if (!std::filesystem::exists(real / c.file)) continue;
        const auto r = run_convert(dir, {(real / c.file).string(), "-o", "out.txt"});
        EXPECT_EQ(r.code, c.code) << c.file << "\n" << r.err;
        EXPECT_TRUE(mentions(r.err, c.said)) << c.file << "\n" << r.err;
    }
}
