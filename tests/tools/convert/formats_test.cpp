// tolvek-convert run as a user runs it, on small hand-made files in each
// format: the records written, the counts on standard error, the exit codes.

#include <gtest/gtest.h>

#include <GeographicLib/Geocentric.hpp>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <sstream>

#include "run_convert.hpp"

namespace {

using Lines = std::vector<std::string>;

Lines lines_of(const std::string& text) {
    Lines out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

bool mentions(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(ConvertGps, NmeaAcrossMidnightAndALeapSecond) {
    TempDir dir;
    const auto r = run_convert(dir, {fixture("midnight_leap.nmea")});
    ASSERT_EQ(r.code, 0) << r.err;
    // 23:59:58 UTC on 2016-12-31 is 00:00:15 GPS time (17 s then); 00:00:00
    // UTC on the next day is 00:00:18 (18 s from then on). The fix held before
    // the first RMC gets that sentence's date.
    EXPECT_EQ(r.out,
              "       15.000000   48.1173000000   11.5166666667    592.3000\n"
              "       18.000000  -33.7520566667  -70.2083333333     79.5000\n");
    EXPECT_TRUE(mentions(r.err, "7 read, 2 kept, 3 skipped, 2 sentences other than GGA")) << r.err;
    EXPECT_TRUE(mentions(r.err, "1 sentence with a bad or missing checksum (first at line 3)"))
        << r.err;
    EXPECT_TRUE(mentions(r.err, "1 record without a position fix (first at line 6)")) << r.err;
    EXPECT_TRUE(
        mentions(r.err, "1 GGA sentence without a height: no geoid separation (--height msl"))
        << r.err;
}

TEST(ConvertGps, NmeaWithoutDateNeedsTheDateOption) {
    TempDir dir;
    // GGA only, 10:00:00 UTC.
    dir.write("gga.nmea",
              "$GPGGA,100000.00,4500.0000,N,00700.0000,E,1,8,1.0,300.0,M,47.5,M,,*57\n");
    const auto none = run_convert(dir, {"gga.nmea"});
    EXPECT_EQ(none.code, 3);
    EXPECT_TRUE(mentions(none.err, "--date")) << none.err;
    EXPECT_TRUE(none.out.empty());
    // 2020-03-16 is a Monday: one day into the week, plus 18 leap seconds.
    const auto dated = run_convert(dir, {"--date", "2020-03-16", "gga.nmea"});
    ASSERT_EQ(dated.code, 0) << dated.err;
    EXPECT_EQ(dated.out, "   122418.000000   45.0000000000    7.0000000000    347.5000\n");
    const auto leap = run_convert(dir, {"--date", "2020-03-16", "--leap-seconds", "0", "gga.nmea"});
    EXPECT_EQ(lines_of(leap.out).at(0).substr(0, 16), "   122400.000000");
}

TEST(ConvertGps, NmeaLinesPassedOverAreCountedAsRead) {
    TempDir dir;
    // A GGA, a comment, and an RMC whose checksum (5E) does not match.
    dir.write("log.nmea",
              "$GPGGA,100000.00,4500.0000,N,00700.0000,E,1,8,1.0,300.0,M,47.5,M,,*57\n"
              "# logger restarted\n"
              "$GPRMC,100001.00,A,4500.0000,N,00700.0000,E,0.0,0.0,160320,,,A*5F\n");
    const auto r = run_convert(dir, {"--date", "2020-03-16", "log.nmea"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(mentions(r.err, "3 read, 1 kept, 2 skipped")) << r.err;
    EXPECT_TRUE(mentions(r.err, "1 comment line (first at line 2)")) << r.err;
    EXPECT_TRUE(mentions(r.err, "1 sentence with a bad or missing checksum (first at line 3)"))
        << r.err;
}

TEST(ConvertGps, SolutionFileForms) {
    TempDir dir;
    const auto week = run_convert(dir, {fixture("week_quality.pos")});
    ASSERT_EQ(week.code, 0) << week.err;
    EXPECT_EQ(week.out,
              "   138001.000000   45.0637017740    7.6559130290    304.4360\n"
              "   138002.000000   45.0637084720    7.6559472170    304.2090\n"
              "   138004.000000   45.0637143910    7.6559794630    303.8320\n"
              "   138005.000000   45.0637147750    7.6559804370    303.7350\n");
    EXPECT_TRUE(mentions(week.err, "1 unreadable line (first at line 8)")) << week.err;
    EXPECT_TRUE(mentions(week.err,
                         "1 record with a time not after the previous record's (first at line 7)"));

    // UTC across the leap second, d m s with the sign on the degrees (also -0).
    const auto dms = run_convert(dir, {fixture("utc_dms_south_west.pos")});
    ASSERT_EQ(dms.code, 0) << dms.err;
    EXPECT_EQ(dms.out,
              "       16.000000  -33.7520566667  -70.2083333333     79.5000\n"
              "       18.000000   -0.5000000000   -0.0100000000    100.0000\n");

    // The writer's comma field separator: the same records as with blanks.
    const std::string header =
        "% (lat/lon/height=WGS84/ellipsoidal,Q=1:fix,2:float,3:sbas,4:dgps,5:single,6:ppp)\n";
    dir.write("blanks.pos", header +
                                "%  GPST          latitude(deg) longitude(deg)  height(m)   Q  ns  "
                                " sdn(m)   sde(m)   sdu(m)\n"
                                "2006 454650.000  -33.784231634  151.129929598    96.3364   5   5 "
                                " 17.9441  16.8515  42.5403\n");
    dir.write("commas.pos", header +
                                "%  GPST                , latitude(deg),longitude(deg), "
                                "height(m),  Q, ns,  sdn(m),  sde(m),  sdu(m)\n"
                                "2018/06/22 06:17:30.000, -33.784231634, 151.129929598,   "
                                "96.3364,  5,  5, 17.9441, 16.8515, 42.5403\n");
    const auto blanks = run_convert(dir, {"blanks.pos"});
    const auto commas = run_convert(dir, {"commas.pos"});
    ASSERT_EQ(commas.code, 0) << commas.err;
    EXPECT_EQ(commas.out, "   454650.000000  -33.7842316340  151.1299295980     96.3364\n");
    EXPECT_EQ(commas.out, blanks.out);
    const auto strict = run_convert(dir, {"--max-sd", "20", "commas.pos"});
    EXPECT_TRUE(mentions(strict.err, "1 record with a standard deviation above")) << strict.err;

    // Geocentric x/y/z, built here from known positions.
    const struct {
        double lat, lon, h;
    } points[] = {{45.0637017744, 7.6559130289, 304.436}, {-33.9, -70.2, 2500.0}};
    std::string xyz =
        "%  GPST                      x-ecef(m)      y-ecef(m)      z-ecef(m)   Q  ns\n";
    long sow = 86400;
    for (const auto& p : points) {
        double x, y, z;
        GeographicLib::Geocentric::WGS84().Forward(p.lat, p.lon, p.h, x, y, z);
        char line[160];
        std::snprintf(line, sizeof line, "2100 %ld.000 %.4f %.4f %.4f 1 9\n", sow++, x, y, z);
        xyz += line;
    }
    dir.write("xyz.pos", xyz);
    const auto geo = run_convert(dir, {"xyz.pos"});
    ASSERT_EQ(geo.code, 0) << geo.err;
    const Lines out = lines_of(geo.out);
    ASSERT_EQ(out.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        double t, lat, lon, h;
        std::istringstream(out[i]) >> t >> lat >> lon >> h;
        EXPECT_EQ(t, 86400.0 + static_cast<double>(i));
        EXPECT_NEAR(lat, points[i].lat, 1e-9);  // 0.1 mm
        EXPECT_NEAR(lon, points[i].lon, 1e-9);
        EXPECT_NEAR(h, points[i].h, 2e-4);
    }
}

TEST(ConvertGps, QualityAndDeviationFilters) {
    TempDir dir;
    const struct {
        Lines args;
        Lines times;  // first field of each record written
        const char* reason;
    } cases[] = {
        {{"--min-quality", "fix"},
         {"138001.000000", "138004.000000"},
         "2 records of a quality below"},
        {{"--min-quality", "2"},
         {"138001.000000", "138002.000000", "138004.000000"},
         "1 record of a quality below --min-quality (first at line 10)"},
        {{"--max-sd", "0.6"},  // the largest of the north, east and up deviations
         {"138001.000000", "138002.000000", "138004.000000"},
         "1 record with a standard deviation above --max-sd or none (first at line 10)"},
        {{"--max-sd", "0.5"},  // the second fix's up deviation is 0.5: at most, kept
         {"138001.000000", "138002.000000", "138004.000000"},
         "1 record with a standard deviation above --max-sd or none (first at line 10)"},
    };
    for (const auto& c : cases) {
        Lines args = c.args;
        args.push_back(fixture("week_quality.pos"));
        const auto r = run_convert(dir, args);
        ASSERT_EQ(r.code, 0) << r.err;
        Lines times;
        for (const auto& line : lines_of(r.out)) times.push_back(line.substr(3, 13));
        EXPECT_EQ(times, c.times) << c.args[0] << " " << c.args[1];
        EXPECT_TRUE(mentions(r.err, c.reason)) << r.err;
    }
    // A file without qualities or deviations cannot be filtered on them; the
    // library's failure names the option, which the converter spells as typed.
    dir.write("plain.txt", "36000 45 7 100\n36001 45 7 100\n");
    for (const char* opt : {"--min-quality", "--max-sd"}) {
        const auto r = run_convert(dir, {opt, "1", "plain.txt"});
        EXPECT_EQ(r.code, 3) << opt;
        EXPECT_TRUE(mentions(r.err, "tolvek-convert: " + std::string(opt) + ": input file"))
            << r.err;
    }
}

TEST(ConvertGps, TablesByHeaderNames) {
    TempDir dir;
    // ISO times in UTC across the leap second; a bad quality value is counted.
    const auto iso = run_convert(dir, {fixture("iso_utc.csv")});
    ASSERT_EQ(iso.code, 0) << iso.err;
    EXPECT_EQ(iso.out,
              "       16.500000   45.5000000000 -122.2500000000     50.1250\n"
              "       18.500000   45.5000010000 -122.2500020000     50.2500\n");
    EXPECT_TRUE(mentions(iso.err, "1 unreadable line (first at line 5)")) << iso.err;

    // Names no one would guess: found with --columns; radians from the name.
    const auto unknown = run_convert(dir, {fixture("columns.txt")});
    EXPECT_EQ(unknown.code, 3);
    EXPECT_TRUE(mentions(unknown.err, "--columns")) << unknown.err;
    const auto named = run_convert(
        dir, {"--columns", "time=epoch,lat=phi_rad,lon=3,height=h_ell", fixture("columns.txt")});
    ASSERT_EQ(named.code, 0) << named.err;
    EXPECT_EQ(named.out,
              "    51600.000000   45.0000000000  -30.0000000000    100.0000\n"
              "    51601.000000   45.0000000000  -30.0000000000    100.5000\n");
    const auto missing = run_convert(dir, {"--columns", "time=clock", fixture("columns.txt")});
    EXPECT_EQ(missing.code, 3);
    EXPECT_TRUE(
        mentions(missing.err, "tolvek-convert: --columns: the header has no column \"clock\""))
        << missing.err;

    // A commented header whose units hold commas and that gives the comma
    // after its first name only; Unix time in s written with an exponent
    // (2018-09-04 21:43:25.5 UTC: Tuesday, GPS - UTC = 18 s).
    dir.write("units.txt",
              "# time [s],      latitude [deg, +ve = towards North]      longitude [deg, +ve = "
              "towards East]      altitude [m]\n"
              "1.5360974055e+09,4.55e+01,-7.3375e+01,2.5625e+01\n");
    const auto units = run_convert(dir, {"units.txt"});
    ASSERT_EQ(units.code, 0) << units.err;
    EXPECT_EQ(units.out, "   251023.500000   45.5000000000  -73.3750000000     25.6250\n");
    EXPECT_TRUE(mentions(units.err, "time \"time [s]\" (Unix time in s)")) << units.err;

    // Seconds of the day that start again after midnight keep counting.
    dir.write("sod.csv", "t;lat;lon;h\n86399.0;1;2;3\n0.0;1;2;3\n1.0;1;2;3\n");
    const auto sod = run_convert(dir, {"sod.csv"});
    ASSERT_EQ(sod.code, 0) << sod.err;
    EXPECT_EQ(lines_of(sod.out).at(2).substr(0, 16), "    86401.000000");
}

// One fix, 2023-11-14 22:13:20.5 UTC (GPS week 2288, 252818.5 s), in the
// time forms and header spellings of exporters, phones and robot logs.
TEST(ConvertGps, TableTimeFormsAndHeaderSpellings) {
    TempDir dir;
    const std::string fix = "   252818.500000   45.0000000000    7.0000000000    100.0000\n";
    const struct {
        const char* text;
        Lines args;
        const char* columns;  // the summary's line on the columns taken
    } cases[] = {
        {"timestamp,lat_deg,lon_deg,h_m\n1700000000.5,45,7,100\n",
         {},
         "time \"timestamp\" (Unix time in s), lat \"lat_deg\", lon \"lon_deg\", height \"h_m\""},
        {"%time,field.latitude,field.longitude,field.altitude\n1700000000500000000,45,7,100\n",
         {},
         "time \"%time\" (Unix time in ns)"},
        {"epoch;Latitude (deg);Longitude (deg);height_ellipsoid\n1700000000500;45;7;100\n",
         {},
         "time \"epoch\" (Unix time in ms)"},
        {"gps_time lat lon h\n1384035218.5 45 7 100\n", {}, "time \"gps_time\" (GPS time in s)"},
        // A byte-order mark, a week column, units in names and brackets.
        {"\xEF\xBB\xBFgps_week,gps_tow_s,Latitude (deg),Longitude (deg),Ellipsoid Height [m]\n"
         "2288,252818.5,45,7,100\n",
         {},
         "time \"gps_tow_s\" (seconds of the GPS week), lat \"Latitude (deg)\", lon \"Longitude "
         "(deg)\", height \"Ellipsoid Height [m]\", week \"gps_week\""},
        // A phone's fix table: text columns first, camel-case names with units.
        {"MessageType,Provider,LatitudeDegrees,LongitudeDegrees,AltitudeMeters,SpeedMps,"
         "AccuracyMeters,BearingDegrees,UnixTimeMillis\nFix,GT,45,7,100,0.5,0.1,118,"
         "1700000000500\n",
         {},
         "time \"UnixTimeMillis\" (Unix time in ms), lat \"LatitudeDegrees\", lon "
         "\"LongitudeDegrees\", height \"AltitudeMeters\"\n"},
        // Names nobody would guess, with the scale given.
        {"clock,y,x,z\n1700000000.5,45,7,100\n",
         {"--columns", "time=clock:unix,lat=y,lon=x,height=z"},
         "time \"clock\" (Unix time in s)"},
        {"time,lat,lon,h\n1700000000.5,45,7,100\n",
         {"--columns", "time=unix"},
         "time \"time\" (Unix time in s)"},
    };
    for (const auto& c : cases) {
        dir.write("t.csv", c.text);
        Lines args = c.args;
        args.push_back("t.csv");
        const auto r = run_convert(dir, args);
        ASSERT_EQ(r.code, 0) << c.text << r.err;
        EXPECT_EQ(r.out, fix) << c.text;
        EXPECT_TRUE(mentions(r.err, "  columns: " + std::string(c.columns))) << r.err;
    }
}

// A time no scale takes is counted with its column, its value and what is
// taken; other values out of range name their column too.
TEST(ConvertGps, TableValuesOutOfRangeSayWhichAndWhy) {
    TempDir dir;
    dir.write("far.csv",
              "stamp,lat,lon,h\n"
              "1700000000.5,45,7,100\n"
              "170000000150000000000000,45,7,100\n"
              "1700000002.5,95,7,100\n"
              "300000000,45,7,100\n");
    const auto r = run_convert(dir, {"--columns", "time=stamp", "far.csv"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(lines_of(r.out).size(), 1u);
    EXPECT_TRUE(mentions(
        r.err,
        "3 records with a value out of range (first at line 3): time column \"stamp\" holds "
        "\"170000000150000000000000\", more digits than any time has; tolvek "
        "takes seconds of the GPS week or day (below 1e8), Unix or GPS time"))
        << r.err;
    // Every row out of range: the reasons come with the refusal.
    dir.write("before.csv", "unix_time,lat,lon,h\n300000000,45,7,100\n");
    const auto before = run_convert(dir, {"before.csv"});
    EXPECT_EQ(before.code, 4);
    EXPECT_TRUE(mentions(before.err,
                         "time column \"unix_time\" holds \"300000000\", as Unix time "
                         "in s outside 1980 to 2099"))
        << before.err;
    dir.write("lat.csv", "t,lat,lon,h\n36000,95.5,7,100\n36001,45,7,100\n");
    const auto lat = run_convert(dir, {"lat.csv"});
    EXPECT_TRUE(mentions(lat.err,
                         "(first at line 2): latitude column \"lat\" holds \"95.5\"; "
                         "tolvek takes -90 to 90 degrees\n"))
        << lat.err;
    dir.write("bad.csv", "t,lat,lon,h,quality\n36000,45,7,100,x\n36001,45,7,100,1\n");
    const auto bad = run_convert(dir, {"bad.csv"});
    EXPECT_TRUE(mentions(bad.err,
                         "1 unreadable line (first at line 2): quality column \"quality\" "
                         "holds \"x\"\n"))
        << bad.err;
}

// Rows of any length up to the input's block, 120 columns, the roles far
// apart; a longer line is refused by name, never passed over unsaid.
TEST(ConvertGps, WideTablesAndLongLines) {
    TempDir dir;
    // Columns c0..c119; time, lat, lon and h at 4, 51, 102 and 120; a long text at 11.
    const std::string long_text(1500, 'x');
    std::string header, row[2];
    for (int i = 0; i < 120; ++i) {
        std::string_view name, value[2] = {"0", "0"};
        if (i == 3) name = "time", value[0] = "36000", value[1] = "36001";
        if (i == 50) name = "lat", value[0] = value[1] = "45.5";
        if (i == 101) name = "lon", value[0] = value[1] = "7.25";
        if (i == 119) name = "h", value[0] = value[1] = "100";
        if (i == 10) value[0] = value[1] = long_text;
        header.append(i ? "," : "");
        if (name.empty())
            header.append("c").append(std::to_string(i));
        else
            header.append(name);
        for (int k = 0; k < 2; ++k) row[k].append(i ? "," : "").append(value[k]);
    }
    dir.write("wide.csv", header + "\n" + row[0] + "\n" + row[1] + "\n");
    const auto wide = run_convert(dir, {"wide.csv"});
    ASSERT_EQ(wide.code, 0) << wide.err;
    EXPECT_EQ(wide.out,
              "    36000.000000   45.5000000000    7.2500000000    100.0000\n"
              "    36001.000000   45.5000000000    7.2500000000    100.0000\n");
    dir.write("huge.csv", "time,lat,lon,h\n36000,45,7,100," + std::string(1100000, '9') + "\n");
    const auto huge = run_convert(dir, {"huge.csv"});
    EXPECT_EQ(huge.code, 4);
    EXPECT_TRUE(mentions(huge.err, "line 2")) << huge.err;
    EXPECT_TRUE(mentions(huge.err, "a line longer than")) << huge.err;
}

// 17 little-endian doubles per record.
std::string sbet_record(double sow, double lat_deg, double lon_deg, double h, double heading_deg,
                        double wander_deg) {
    const double rad = std::numbers::pi / 180.0;
    double v[17] = {sow,        lat_deg * rad,     lon_deg * rad,   h, 1, 2, 3, 1.5 * rad,
                    -2.5 * rad, heading_deg * rad, wander_deg * rad};
    std::string bytes(sizeof v, '\0');
    std::memcpy(bytes.data(), v, sizeof v);
    return bytes;
}

TEST(ConvertIns, BinaryTrajectoryAndTable) {
    TempDir dir;
    // Monday 10:00:00 and 10:00:00.005 GPS time; the last record is cut short.
    const std::string sbet = sbet_record(122400.0, -33.5, -70.25, 812.5, 10.0, 30.0) +
                             sbet_record(122400.005, -33.5, -70.25, 812.5, 350.0, -15.0);
    dir.write("traj.sbet",
              sbet + sbet_record(122400.01, -33.5, -70.25, 812.5, 0.0, 0.0).substr(0, 40));
    // Found as the format, or named: the whole records are read, the cut one named.
    const auto named = run_convert(dir, {"--to", "ins", "--from", "sbet", "traj.sbet"});
    const auto r = run_convert(dir, {"--to", "ins", "traj.sbet"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, named.out);
    EXPECT_TRUE(mentions(r.err,
                         "tolvek-convert: warning: input file \"traj.sbet\" is cut short: its 312 "
                         "bytes hold 2 whole records of 136 bytes, then 40 bytes of a cut one; 2 "
                         "records read\n"))
        << r.err;
    const Lines out = lines_of(r.out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0],
              "   10.0000000000  -33.5000000000  -70.2500000000    812.5000       1.500000"
              "      -2.500000     340.000000    812.5000");
    EXPECT_EQ(out[1].substr(0, 16), "   10.0000013889");
    EXPECT_EQ(out[1].substr(90, 15), "       5.000000");  // 350 + 15 wrapped to [0, 360)
    EXPECT_TRUE(mentions(r.err, "1 incomplete record at the end (first at record 3)")) << r.err;
    EXPECT_TRUE(mentions(r.err, "whole days removed: 1, the first record's")) << r.err;

    // --day counts the hours from another day, e.g. the GPS file's.
    const auto day0 =
        run_convert(dir, {"--to", "ins", "--from", "sbet", "--day", "0", "traj.sbet"});
    EXPECT_EQ(lines_of(day0.out).at(0).substr(0, 16), "   34.0000000000");

    // A table with attitude and an alternative height; a missing column gives 0,
    // and the summary says so.
    dir.write("ins.csv",
              "gps_time,lat,lon,height,roll,heading,baro\n"
              "36000.0,56.2,9.4,1000.0,0.5,90.0,1004.0\n"
              "36000.02,56.2000001,9.4000002,1000.1,0.6,90.5,1004.1\n");
    const auto table = run_convert(dir, {"--to", "ins", "ins.csv"});
    ASSERT_EQ(table.code, 0) << table.err;
    EXPECT_EQ(table.out,
              "   10.0000000000   56.2000000000    9.4000000000   1000.0000       0.500000"
              "       0.000000      90.000000   1004.0000\n"
              "   10.0000055556   56.2000001000    9.4000002000   1000.1000       0.600000"
              "       0.000000      90.500000   1004.1000\n");
    EXPECT_TRUE(mentions(table.err, "a1 \"roll\", a2 none (0), a3 \"heading\", alt \"baro\""))
        << table.err;

    // Attitude under names of their own, in degrees or radians; the roles'
    // names stand for a1..a3.
    dir.write("att.csv",
              "T,Lat,Lon,H,R_deg,P,yaw_rad\n"
              "36000,45,7,100,1.5,2.5,3.14159265358979\n");
    const auto att =
        run_convert(dir, {"--to", "ins", "--columns",
                          "time=T,lat=Lat,lon=Lon,height=H,roll=R_deg,pitch=P", "att.csv"});
    ASSERT_EQ(att.code, 0) << att.err;
    EXPECT_EQ(att.out.substr(60, 45), "       1.500000       2.500000     180.000000");
    EXPECT_TRUE(mentions(att.err, "a1 \"R_deg\", a2 \"P\", a3 \"yaw_rad\" (rad), alt none"))
        << att.err;
}

// Files other programs wrote, where they are at hand: a solution file with
// commas read as its twin with blanks, a binary trajectory cut in its second
// record, a Unix-time table whose header units hold commas.
// --utc moves the times of every format from UTC onto GPS time, once: by the
// count of their date, or for times without one by --leap-seconds, the count
// on --date or the latest count. 2024-02-05 00:00 is 86400 s into week 2300.
TEST(ConvertUtc, EveryFormatMovedOnce) {
    const std::string solution =
        "%  GPST                  latitude(deg) longitude(deg)  height(m)\n"
        "2024/02/05 00:00:00.000   45.0000000000    7.0000000000   300.0000\n";
    std::string labelled_utc = solution;
    labelled_utc.replace(3, 4, "UTC ");
    const struct {
        const char* name;
        std::string content;
        std::vector<std::string> options;
        double first;  // the first time written: s, or hours for INS
    } cases[] = {
        {"gpst_date", solution, {"--utc"}, 86418.0},
        {"gpst_week",
         "%  GPST  latitude(deg) longitude(deg) height(m)\n2300 86400.0 45 7 300\n",
         {"--utc"},
         86418.0},
        {"utc_label", labelled_utc, {}, 86418.0},
        {"utc_label_utc", labelled_utc, {"--utc"}, 86418.0},
        {"gps_epoch", "gps_time,lat,lon,height\n1391126400,45,7,300\n", {"--utc"}, 86418.0},
        {"layout_latest", "86400 45 7 300\n", {"--utc"}, 86418.0},
        {"layout_given", "86400 45 7 300\n", {"--utc", "--leap-seconds", "17"}, 86417.0},
        {"layout_dated", "86400 45 7 300\n", {"--utc", "--date", "2016-06-01"}, 86417.0},
        {"ins_hours", "10 45 7 300 0 0 0 300\n", {"--utc", "--to", "ins"}, 10.005},
    };
    for (const auto& c : cases) {
        TempDir dir;
        dir.write("track", c.content);
        std::vector<std::string> args = c.options;
        args.push_back("track");
        const auto r = run_convert(dir, args);
        ASSERT_EQ(r.code, 0) << c.name << ": " << r.err;
        EXPECT_DOUBLE_EQ(std::stod(r.out), c.first) << c.name << ": " << r.out;
        EXPECT_EQ(mentions(r.err, "UTC put on GPS time"), !c.options.empty()) << c.name;
    }
}

// Seconds of a week too large to lie on any day are refused as out of
// range, in UTC as in GPS time (their leap seconds name no day).
TEST(ConvertUtc, SecondsFarBeyondTheWeekAreRefused) {
    const std::string far[] = {
        "%  GPST  latitude(deg) longitude(deg) height(m)\n2296 1e301 45 7 100\n",
        "week,time,lat,lon,height\n2296,1e301,45,7,100\n"};
    for (const auto& content : far) {
        TempDir dir;
        dir.write("track", content);
        const auto r = run_convert(dir, {"--utc", "track"});
        EXPECT_EQ(r.code, 4) << content << r.err;
    }
}

TEST(ConvertRealFiles, CommasCutRecordsAndUnitsWithCommas) {
    const std::string real = REALFILES_DIR;
    if (!std::filesystem::exists(real + "/set2/r04_rnx2rtkp_comma.pos"))
        GTEST_SKIP() << "no real files in " << real;
    TempDir dir;
    const auto commas = run_convert(dir, {real + "/set2/r04_rnx2rtkp_comma.pos"});
    ASSERT_EQ(commas.code, 0) << commas.err;
    EXPECT_EQ(lines_of(commas.out).size(), 3u);
    EXPECT_EQ(commas.out, run_convert(dir, {real + "/set2/r05_rnx2rtkp_tow.pos"}).out);

    const auto cut = run_convert(dir, {"--to", "ins", real + "/set1/b02_pdal_badfile.sbet"});
    ASSERT_EQ(cut.code, 0) << cut.err;
    EXPECT_EQ(lines_of(cut.out).size(), 1u);
    EXPECT_TRUE(mentions(cut.err, "is cut short: its 271 bytes hold 1 whole record")) << cut.err;

    // 2018-09-04 21:43:25.9469 UTC, Tuesday: 251023.9469 s of the GPS week.
    const auto table = run_convert(dir, {real + "/set1/t01_navego_canada_gps-latlong.txt"});
    ASSERT_EQ(table.code, 0) << table.err;
    const Lines out = lines_of(table.out);
    ASSERT_EQ(out.size(), 1500u);
    EXPECT_EQ(out[0], "   251023.946921   45.5177796283  -73.3933376733     25.6600");
}

// Smartphone ground-truth tables, where they are at hand: found as tables
// and read as with their columns given.
TEST(ConvertRealFiles, SmartphoneGroundTruthAsWithItsColumns) {
    const std::string real = REALFILES_DIR;
    if (!std::filesystem::exists(real + "/set2/c01_gnsslibpy_gsdc2022_ground_truth.csv"))
        GTEST_SKIP() << "no real files in " << real;
    TempDir dir;
    const struct {
        const char* file;
        std::size_t records;
    } cases[] = {{"c01_gnsslibpy_gsdc2022_ground_truth.csv", 200},
                 {"c02_gnsslibpy_gsdc2023_ground_truth.csv", 5}};
    for (const auto& c : cases) {
        const std::string path = real + "/set2/" + c.file;
        const auto found = run_convert(dir, {path});
        ASSERT_EQ(found.code, 0) << found.err;
        EXPECT_EQ(lines_of(found.out).size(), c.records) << c.file;
        const auto given = run_convert(
            dir,
            {"--from", "table", "--columns",
             "time=UnixTimeMillis,lat=LatitudeDegrees,lon=LongitudeDegrees,height=AltitudeMeters",
             path});
        EXPECT_EQ(found.out, given.out) << c.file;
    }
}

// tolvek's own tolvek.pos read back: fixed columns (values may fill their
// fields), CR LF, asterisks for what did not fit; found from its content.
TEST(ConvertIns, TolvekPosReadBack) {
    TempDir dir;
    dir.write("tolvek.pos",
              " 14.0000972  55.6000050   12.5000147   120.19  -0.068  -0.480   47.070\r\n"
              " 14.0001667 -55.6000108 -112.5000293 -1200.22-100.149-120.583 -359.120\r\n"
              " 14.0002361  55.6000172   12.5000412   120.24********  -0.554   47.170\r\n");
    for (const Lines& args : {Lines{"--to", "ins", "tolvek.pos"},
                              Lines{"--to", "ins", "--from", "draped", "tolvek.pos"}}) {
        const auto r = run_convert(dir, args);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out,
                  "   14.0000972000   55.6000050000   12.5000147000    120.1900      -0.068000"
                  "      -0.480000      47.070000    120.1900\n"
                  "   14.0001667000  -55.6000108000 -112.5000293000  -1200.2200    -100.149000"
                  "    -120.583000    -359.120000  -1200.2200\n");
        EXPECT_TRUE(mentions(r.err, "1 unreadable line (first at line 3)")) << r.err;
        EXPECT_TRUE(mentions(r.err, "tolvek.pos (draped INS track)")) << r.err;
    }
    const auto gps = run_convert(dir, {"tolvek.pos"});
    EXPECT_EQ(gps.code, 3);
    EXPECT_TRUE(mentions(gps.err, "convert it with --to ins")) << gps.err;
}

TEST(ConvertIns, TimesBeyondAnyTrackTakeNoDay) {
    TempDir dir;
    dir.write("wild.sbet", sbet_record(1e300, -33.5, -70.25, 812.5, 10.0, 30.0) +
                               sbet_record(NAN, -33.5, -70.25, 812.5, 10.0, 30.0) +
                               sbet_record(122400.0, -33.5, -70.25, 812.5, 10.0, 30.0));
    const auto r = run_convert(dir, {"--to", "ins", "--from", "sbet", "wild.sbet"});
    ASSERT_EQ(r.code, 0) << r.err;
    const Lines out = lines_of(r.out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].substr(0, 16), "   10.0000000000");
    EXPECT_TRUE(mentions(r.err, "2 records with a value out of range (first at record 1)"))
        << r.err;
    EXPECT_TRUE(mentions(r.err, "whole days removed: 1, the first record's")) << r.err;
}

// Values as far as their fields go once rounded are written with a blank
// before each field (the first starts the line); a little further they are
// out of range.
TEST(ConvertRanges, ValuesThatRoundPastTheirFieldsAreSkipped) {
    TempDir dir;
    const struct {
        Lines args;
        const char* text;
        std::size_t at;  // where the field of the value starts
        std::string field;
    } cases[] = {
        {{}, "1 45 7 -99999.99994\n2 45 7 -99999.99996\n", 48, " -99999.9999"},
        {{}, "-99999999.9999994 45 7 1\n-99999999.9999996 45 7 1\n", 0, "-99999999.999999"},
        {{"--to", "ins"},
         "1 45 7 1 -999999.9999994 0 0 1\n2 45 7 1 -999999.9999996 0 0 1\n",
         60,
         " -999999.999999"},
        {{"--to", "ins"},
         "-999.99999999994 45 7 1 0 0 0 1\n-999.99999999996 45 7 1 0 0 0 1\n",
         0,
         " -999.9999999999"},
    };
    for (const auto& c : cases) {
        dir.write("edge.txt", c.text);
        Lines args = c.args;
        args.push_back("edge.txt");
        const auto r = run_convert(dir, args);
        ASSERT_EQ(r.code, 0) << c.text << r.err;
        const Lines out = lines_of(r.out);
        ASSERT_EQ(out.size(), 1u) << r.out;
        EXPECT_EQ(out[0].substr(c.at, c.field.size()), c.field);
        EXPECT_TRUE(mentions(r.err, "1 record with a value out of range (first at line 2)"))
            << r.err;
    }
}

TEST(ConvertFailures, ExitCodesAndNoPartialOutput) {
    TempDir dir;
    dir.write("words.txt", "nothing here to read\nor here\n");
    dir.write("bad.txt", "36000 45 7 100\n36000 45 7 100\n");
    dir.write("allbad.csv", "time,lat,lon,h\nx,y,z,w\n");
    const struct {
        Lines args;
        int code;
        const char* says;
    } cases[] = {
        {{"words.txt", "-o", "out.txt"}, 3, "cannot tell the format"},
        {{"allbad.csv", "-o", "out.txt"}, 4, "no usable record"},
        {{"missing.txt", "-o", "out.txt"}, 8, "does not exist"},
        {{"--to", "ins", "--resample", "bad.txt", "-o", "out.txt"}, 2, "--resample"},
        {{"--bogus", "bad.txt", "-o", "out.txt"}, 2, "unknown option --bogus"},
        {{"--from", "sbet", "bad.txt", "-o", "out.txt"}, 2, "--to ins"},
        {{"bad.txt", "-o", "no/such/dir/out.txt"}, 12, "no/such/dir/out.txt"},
    };
    for (const auto& c : cases) {
        const auto r = run_convert(dir, c.args);
        EXPECT_EQ(r.code, c.code) << c.args[0];
        EXPECT_TRUE(mentions(r.err, c.says)) << r.err;
    }
    // Nothing was left in the directory: no output, no temporary file.
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 3u);

    // A repeated time is counted, and the output file is complete.
    const auto r = run_convert(dir, {"bad.txt", "-o", "out.txt"});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(read_file(dir.file("out.txt")),
              "    36000.000000   45.0000000000    7.0000000000    100.0000\n");
    EXPECT_TRUE(
        mentions(r.err, "1 record with a time not after the previous record's (first at line 2)"));
}

}  // namespace
