// GPX tracks read as GPS tracks: the track points of every segment in file
// order, UTC times put on GPS time; files of routes or waypoints only are
// refused; tolvek-convert's own GPX export reads back to its positions.

#include <gtest/gtest.h>

#include <filesystem>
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

// Two tracks, the points' attributes in either order and quoting, a point
// without ele, one without time (self-closing), a time with a fraction and
// one with a zone, a CDATA time, comments (one holding markup), and a
// waypoint and the metadata's time outside the tracks. 2006-05-14 is a
// Sunday; GPS was 14 s ahead of UTC.
constexpr const char* track = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- written by hand -->
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
  <metadata><time>2001-01-01T00:00:00Z</time></metadata>
  <wpt lat="1.0" lon="2.0"><ele>5</ele><time>2006-05-14T10:00:00Z</time></wpt>
  <trk><name>first</name><trkseg>
    <trkpt lat="46.57608" lon="8.89241"><ele>2376.0</ele><time>2006-05-14T13:48:54Z</time></trkpt>
    <trkpt lon='8.89250'
           lat = '46.57619' >
      <ele>2375.5</ele>
      <time>2006-05-14T15:49:10.25+02:00</time>
    </trkpt>
    <trkpt lat="46.57630" lon="8.89260"><time>2006-05-14T13:49:30Z</time></trkpt>
  </trkseg></trk>
  <trk><trkseg>
    <trkpt lat="46.5" lon="8.9"/>
    <trkpt lat="-46.576401234" lon="-8.892712345">
      <ele>-12.75</ele><!-- <time>2006-05-14T00:00:00Z</time> -->
      <time><![CDATA[2006-05-14T13:50:00.5Z]]></time>
      <extensions><speed>1.5</speed></extensions>
    </trkpt>
  </trkseg></trk>
</gpx>
)";

TEST(ConvertGpx, TrackPointsOfEverySegment) {
    TempDir dir;
    dir.write("track.gpx", track);
    const std::string want =
        "    49748.000000   46.5760800000    8.8924100000   2376.0000\n"
        "    49764.250000   46.5761900000    8.8925000000   2375.5000\n"
        "    49814.500000  -46.5764012340   -8.8927123450    -12.7500\n";
    for (const auto& args : {Lines{"track.gpx"}, Lines{"--from", "gpx", "track.gpx"}}) {
        const auto r = run_convert(dir, args);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, want);
        EXPECT_TRUE(mentions(r.err, "GPX track (UTC)")) << r.err;
        EXPECT_TRUE(mentions(r.err, "5 read, 3 kept, 2 skipped")) << r.err;
        EXPECT_TRUE(mentions(r.err, "1 track point without an elevation (ele) (first at line 13)"))
            << r.err;
        EXPECT_TRUE(mentions(r.err, "1 track point without a time (first at line 16)")) << r.err;
    }
    const auto ins = run_convert(dir, {"--to", "ins", "track.gpx"});
    EXPECT_EQ(ins.code, 3);
    EXPECT_TRUE(mentions(ins.err, "holds GPS positions (gpx)")) << ins.err;
}

TEST(ConvertGpx, RoutesAndWaypointsRefused) {
    const struct {
        const char* body;
        const char* said;
    } cases[] = {
        {R"(<rte><rtept lat="1" lon="2"/><rtept lat="1.1" lon="2"/></rte>)",
         "holds 2 route points (rtept), not a track: no track points (trkpt)"},
        {R"(<wpt lat="1" lon="2"><name>a</name></wpt><rte><rtept lat="1" lon="2"/></rte>)",
         "holds 1 route points (rtept) and 1 waypoints (wpt), not a track"},
        {R"(<trk><name>empty</name></trk>)", "holds no track points"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        dir.write("r.gpx", std::string("<?xml version=\"1.0\"?>\n<gpx version=\"1.0\">\n") +
                               c.body + "\n</gpx>\n");
        const auto r = run_convert(dir, {"r.gpx"});
        EXPECT_EQ(r.code, 3) << c.body;
        EXPECT_TRUE(mentions(r.err, c.said)) << r.err;
    }
}

// tolvek's GPS layout, exported as GPX with its date, reads back as itself
// (positions of 9 decimals, heights of 4, times of whole milliseconds; the
// date a Sunday, so the seconds of the day are those of the GPS week).
TEST(ConvertGpx, ExportReadsBack) {
    TempDir dir;
    const std::string plain =
        "    35000.250000   52.1234567890    4.9876543210     12.3456\n"
        "    35001.000000   52.1234577890    4.9876553210    -12.3457\n"
        "    86398.999000  -33.0000000010 -179.9999999990   1200.0000\n";
    dir.write("g.txt", plain);
    const auto exported = run_convert(dir, {"--to", "gpx", "--date", "2024-03-03", "g.txt"});
    ASSERT_EQ(exported.code, 0) << exported.err;
    dir.write("g.gpx", exported.out);
    const auto back = run_convert(dir, {"g.gpx"});
    ASSERT_EQ(back.code, 0) << back.err;
    EXPECT_EQ(back.out, plain);
}

TEST(ConvertRealFiles, GpxTrackAndGnssLoggerLog) {
    const std::string real = REALFILES_DIR;
    if (!std::filesystem::exists(real + "/set2/x01_gpsbabel_garmin-edge-200-output.gpx"))
        GTEST_SKIP() << "no real files in " << real;
    TempDir dir;
    // A waypoint before the track; 2012-05-02 06:31:48 UTC is a Wednesday, GPS 15 s ahead.
    const auto gpx = run_convert(dir, {real + "/set2/x01_gpsbabel_garmin-edge-200-output.gpx"});
    ASSERT_EQ(gpx.code, 0) << gpx.err;
    const Lines out = lines_of(gpx.out);
    ASSERT_EQ(out.size(), 22u);
    EXPECT_EQ(out[0], "   282723.000000   50.8749941180    4.3613353930     18.8000");

    const auto log = run_convert(dir, {real + "/set2/c03_gnsslibpy_Pixel4_GnssLog.txt"});
    EXPECT_EQ(log.code, 3);
    EXPECT_TRUE(mentions(log.err, "is an Android GnssLogger log")) << log.err;
    EXPECT_TRUE(mentions(log.err, "Fix lines")) << log.err;
    EXPECT_FALSE(mentions(log.err, "--from")) << log.err;
}

}  // namespace
