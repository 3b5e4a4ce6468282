// tolvek-convert --to csv|geojson|kml|gpx: the text written for GPS and INS
// tracks, dated or not, and the files as other programs' parsers read them
// (Python's csv, json and xml modules).

#include <gtest/gtest.h>

#include <cstring>
#include <numbers>

#include "run_convert.hpp"

namespace {

// Holds when part occurs anywhere in text; an empty part matches any text, since find then returns
// 0.
bool mentions(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The name and points of an exported file as export_check.py reads them.
ProgramRun parsed(const TempDir& dir, const std::string& form, const std::string& file) {
    // Runs the checker script under the configured interpreter on one exported file. The tests
    // below compare its standard output as a whole, so the layout of that output is part of what
    // they check.
    return run_program(dir, PYTHON3, {EXPORT_CHECK, form, file});
}

// The CSV expected for the export_gps.csv fixture. Before the leap second, time_gpst is 17 s ahead
// of time_utc: 00:00:16.500 against 23:59:59.500. After it, the gap is 18 s: 00:00:18.250 against
// 00:00:00.250. GPS week 1930 starts at 2017-01-01 00:00, so gps_sow_s equals the GPS time of day
// here, 16.5 s.
const std::string gps_csv =
    "time_gpst,time_utc,gps_week,gps_sow_s,lat_deg,lon_deg,height_m,quality,sd_m\n"
    "2017-01-01T00:00:16.500,2016-12-31T23:59:59.500Z,1930,16.500000,45.063701774,7.655913029,"
    "304.4360,fix,0.0120\n"
    "2017-01-01T00:00:18.250,2017-01-01T00:00:00.250Z,1930,18.250000,45.063708472,7.655947217,"
    "304.2090,float,0.2500\n"
    "2017-01-01T00:00:19.000,2017-01-01T00:00:01.000Z,1930,19.000000,-33.500000000,-169.750000000,"
    "-12.5000,single,3.0000\n";

// The GPS table crosses the leap second at the end of 2016 (UTC in the file,
// GPS time 17 s ahead before it and 18 s after) and has a longitude past
// 180 degrees; the INS table has GPS times (no zone) on a Wednesday.
TEST(ConvertExport, EachFormatOfAGpsAndAnInsTrack) {
    // One directory serves every case, because run_convert writes to standard output here and no
    // file is left behind.
    TempDir dir;
    const struct {
        const char* fixture;
        const char* to;
        std::string text;
    } cases[] = {
        {"export_gps.csv", "csv", gps_csv},
        {"export_ins.csv", "csv",
         "time_gpst,time_utc,gps_week,gps_sow_s,lat_deg,lon_deg,height_m,roll_deg,pitch_deg,"
         "heading_deg,h2_m\n"
         "2024-02-07T10:00:00.000,2024-02-07T09:59:42.000Z,2300,295200.000000,45.500000000,"
         "7.250000000,250.1250,1.500000,-2.250000,359.500000,251.0000\n"
         "2024-02-07T10:00:00.005,2024-02-07T09:59:42.005Z,2300,295200.005000,45.500000001,"
         "7.250000001,250.1300,1.500000,-2.250000,0.250000,251.0100\n"},
        {"export_ins.csv", "geojson",
         R"({"type":"FeatureCollection","name":"export_ins.csv","features":[
{"type":"Feature","geometry":{"type":"Point","coordinates":[7.250000000,45.500000000,250.1250]},)"
         R"("properties":{"time_gpst":"2024-02-07T10:00:00.000","time_utc":"2024-02-07T09:59:42.000Z",)"
         R"("gps_week":2300,"gps_sow_s":295200.000000,"lat_deg":45.500000000,"lon_deg":7.250000000,)"
         R"("height_m":250.1250,"roll_deg":1.500000,"pitch_deg":-2.250000,"heading_deg":359.500000,)"
         R"("h2_m":251.0000}},
{"type":"Feature","geometry":{"type":"Point","coordinates":[7.250000001,45.500000001,250.1300]},)"
         R"("properties":{"time_gpst":"2024-02-07T10:00:00.005","time_utc":"2024-02-07T09:59:42.005Z",)"
         R"("gps_week":2300,"gps_sow_s":295200.005000,"lat_deg":45.500000001,"lon_deg":7.250000001,)"
         R"("height_m":250.1300,"roll_deg":1.500000,"pitch_deg":-2.250000,"heading_deg":0.250000,)"
         R"("h2_m":251.0100}}
]}
)"},
        {"export_ins.csv", "kml",
         R"(<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2">
<Document>
<name>export_ins.csv</name>
<Placemark>
<name>export_ins.csv</name>
<LineString>
<altitudeMode>absolute</altitudeMode>
<coordinates>
7.250000000,45.500000000,250.1250
7.250000001,45.500000001,250.1300
</coordinates>
</LineString>
</Placemark>
</Document>
</kml>
)"},
        {"export_gps.csv", "gpx",
         R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="tolvek-convert" xmlns="http://www.topografix.com/GPX/1/1">
<trk>
<name>export_gps.csv</name>
<trkseg>
<trkpt lat="45.063701774" lon="7.655913029"><ele>304.4360</ele><time>2016-12-31T23:59:59.500Z</time></trkpt>
<trkpt lat="45.063708472" lon="7.655947217"><ele>304.2090</ele><time>2017-01-01T00:00:00.250Z</time></trkpt>
<trkpt lat="-33.500000000" lon="-169.750000000"><ele>-12.5000</ele><time>2017-01-01T00:00:01.000Z</time></trkpt>
</trkseg>
</trk>
</gpx>
)"},
    };
    // Each fixture carries its own dates, so every format must come out whole, byte for byte, and
    // without any warning about missing dates.
    for (const auto& c : cases) {
        const auto r = run_convert(dir, {fixture(c.fixture), "--to", c.to});
        EXPECT_EQ(r.code, 0) << c.fixture << " " << c.to << "\n" << r.err;
        EXPECT_EQ(r.out, c.text) << c.fixture << " " << c.to;
        EXPECT_FALSE(mentions(r.err, "warning")) << r.err;
    }
}

// Read back by other parsers, every format holds the CSV's points in the
// CSV's order: GeoJSON as [longitude, latitude, height], KML as
// longitude,latitude,height (without times), GPX as lat/lon attributes.
TEST(ConvertExport, EveryFormatReadsBackAsTheSamePoints) {
    if (std::strlen(PYTHON3) == 0) GTEST_SKIP() << "no python3";
    TempDir dir;
    for (const char* track : {"export_gps.csv", "export_ins.csv"}) {
        // The CSV export, parsed back, is the reference that the other three formats must match.
        ASSERT_EQ(run_convert(dir, {fixture(track), "--to", "csv", "-o", "t.csv"}).code, 0);
        const auto csv = parsed(dir, "csv", "t.csv");
        ASSERT_EQ(csv.code, 0) << csv.err;
        std::string without_times;
        // Builds the KML reference. Each parsed line is cut just after its first '|', so
        // everything after that bar is dropped. For example, "a|b" becomes "a|", and a line with
        // no '|' is kept whole.
        for (std::size_t at = 0; at < csv.out.size();) {
            const std::size_t bar = csv.out.find('|', at), end = csv.out.find('\n', at);
            without_times += csv.out.substr(at, (bar < end ? bar + 1 : end) - at) + "\n";
            at = end + 1;
        }
        for (const char* form : {"geojson", "kml", "gpx"}) {
            const std::string file = std::string("t.") + form;
            ASSERT_EQ(run_convert(dir, {fixture(track), "--to", form, "-o", file}).code, 0);
            const auto back = parsed(dir, form, file);
            EXPECT_EQ(back.code, 0) << track << " " << form << "\n" << back.err;
            // The expected text is the fixture's name followed by the reference lines. The
            // exporter writes the input's name into each file, and the checker prints that name
            // before the points.
            const std::string points = std::string(form) == "kml" ? without_times : csv.out;
            EXPECT_EQ(back.out, std::string(track) + points) << track << " " << form;
        }
    }
}

TEST(ConvertExport, NamesAreEscapedForXmlAndJson) {
    if (std::strlen(PYTHON3) == 0) GTEST_SKIP() << "no python3";
    TempDir dir;
    // Markup characters, a backslash, UTF-8, a control character and a byte
    // that is not UTF-8: the last two, which neither format allows, become '?'.
    const std::string name = "a&b <\"c\">'d' \\ \u00e9\x01\xff.csv";
    // The name in the output comes from the input file's name. The fixture's content is therefore
    // written under the odd name rather than renamed.
    dir.write(name, read_file(fixture("export_gps.csv")));
    for (const char* form : {"geojson", "kml", "gpx"}) {
        const std::string file = std::string("t.") + form;
        ASSERT_EQ(run_convert(dir, {name, "--to", form, "-o", file}).code, 0);
        const auto back = parsed(dir, form, file);
        EXPECT_EQ(back.code, 0) << form << "\n" << back.err;
        // Only the first line of the checker's output is compared: the name after the parser has
        // undone the format's escaping.
        EXPECT_EQ(back.out.substr(0, back.out.find('\n')), "a&b <\"c\">'d' \\ \u00e9??.csv")
            << form;
    }
    // In the raw KML, the five markup characters must appear as their XML entities (&amp; &lt;
    // &quot; &gt; &apos;). The backslash and é stay as they are.
    EXPECT_TRUE(
        mentions(read_file(dir.file("t.kml")),
                 "<name>a&amp;b &lt;&quot;c&quot;&gt;&apos;d&apos; \\ \u00e9??.csv</name>"));
}

// Builds two 136-byte records of 17 doubles each, in the host's byte order. The first four values
// are time t0 and t0 + 0.005 s, latitude and longitude in radians, and height 250. The other 13
// values are zero-filled by the aggregate initializer, which is why the rows expected below show
// zero attitude.
std::string binary_trajectory(double t0) {
    std::string bytes;
    for (int k = 0; k < 2; ++k) {
        double v[17] = {t0 + 0.005 * k, 45.5 * std::numbers::pi / 180,
                        7.25 * std::numbers::pi / 180, 250.0};
        bytes.append(reinterpret_cast<const char*>(v), sizeof v);
    }
    return bytes;
}

// Without a date the input's own seconds are written and one line says so;
// --date dates seconds of the day, seconds of its GPS week and tolvek's hours.
TEST(ConvertExport, TimesWithAndWithoutADate) {
    TempDir dir;
    // A plain GPS layout: seconds of the day, latitude, longitude, height. 36000 s is 10:00:00.
    dir.write("g.txt", "36000 45 7 100\n36001.5 45 7 101\n");
    // INS times are in hours: 10.5 h gives 10:30:00. On Wednesday 2024-02-07 that is 3 × 86400 +
    // 37800 = 297000 s of week 2300.
    dir.write("i.txt", "10.5 45.5 7.25 250 1 2 3 251\n");
    // 300000 s of the week minus 259200 s for the three days up to Wednesday leaves 40800 s, which
    // is 11:20:00.
    dir.write("i.sbet", binary_trajectory(300000.0));
    // A run's own draped track, read back as an INS track.
    dir.write("tolvek.pos",
              " 14.0000972  55.6000050   12.5000147   120.19  -0.068  -0.480   47.070\r\n");
    const std::string no_date = "tolvek-convert: warning: input file \"g.txt\" gives no date: ";
    const struct {
        std::vector<std::string> args;
        const char* line;  // the second line written, or the first for XML
        std::string warning;
    } cases[] = {
        {{"g.txt", "--to", "csv"},
         "36000.000000,45.000000000,7.000000000,100.0000,,",
         no_date + "the times are its own GPS seconds (gpst_s), without calendar date or GPS "
                   "week; --date YYYY-MM-DD dates them\n"},
        {{"g.txt", "--to", "gpx"},
         R"(<trkpt lat="45.000000000" lon="7.000000000"><ele>100.0000</ele></trkpt>)",
         no_date + "the points are written without times; --date YYYY-MM-DD dates them\n"},
        {{"g.txt", "--to", "kml"}, "7.000000000,45.000000000,100.0000", ""},
        {{"g.txt", "--to", "csv", "--date", "2024-02-07"},
         "2024-02-07T10:00:00.000,2024-02-07T09:59:42.000Z,2300,295200.000000,45.000000000,"
         "7.000000000,100.0000,,",
         ""},
        {{"i.txt", "--to", "csv", "--date", "2024-02-07"},
         "2024-02-07T10:30:00.000,2024-02-07T10:29:42.000Z,2300,297000.000000,45.500000000,"
         "7.250000000,250.0000,1.000000,2.000000,3.000000,251.0000",
         ""},
        {{"i.sbet", "--to", "csv", "--date", "2024-02-07"},
         "2024-02-07T11:20:00.000,2024-02-07T11:19:42.000Z,2300,300000.000000,45.500000000,"
         "7.250000000,250.0000,0.000000,0.000000,0.000000,250.0000",
         ""},
        {{"tolvek.pos", "--to", "csv", "--date", "2024-02-07"},
         "2024-02-07T14:00:00.350,2024-02-07T13:59:42.350Z,2300,309600.349920,55.600005000,"
         "12.500014700,120.1900,-0.068000,-0.480000,47.070000,120.1900",
         ""},
        // Another day of the same week: the seconds of the week decide the date.
        {{"i.sbet", "--to", "csv", "--date", "2024-02-05"},
         "2024-02-07T11:20:00.000,2024-02-07T11:19:42.000Z,2300,300000.000000,45.500000000,"
         "7.250000000,250.0000,0.000000,0.000000,0.000000,250.0000",
         "tolvek-convert: warning: the first time of input file \"i.sbet\" lies on 2024-02-07 of "
         "the GPS week of --date 2024-02-05; the dates follow its seconds of the week\n"},
    };
    // For the dated g.txt case, 36000 s on Wednesday gives 259200 + 36000 = 295200 s of the week.
    // UTC is 18 s behind, so 09:59:42.
    for (const auto& c : cases) {
        const auto r = run_convert(dir, c.args);
        EXPECT_EQ(r.code, 0) << c.args[0] << " " << c.args[2] << "\n" << r.err;
        // Wrapping the expected line in newlines makes it match a whole line that is not the first
        // one. The first line is the CSV header or the XML declaration.
        EXPECT_TRUE(mentions(r.out, std::string("\n") + c.line + "\n")) << r.out;
        // A warning must appear exactly when one is expected. When it does, standard error must
        // begin with it, so it comes before any other message.
        const bool warned = mentions(r.err, "warning");
        EXPECT_EQ(warned, !c.warning.empty()) << r.err;
        if (warned) {
            EXPECT_TRUE(r.err.starts_with(c.warning)) << r.err;
        }
    }
    // An undated CSV is headed by the input's own seconds. It keeps the GPS columns quality and
    // sd_m, which the rows above leave empty, hence the trailing ",,".
    EXPECT_TRUE(run_convert(dir, {"g.txt", "--to", "csv"})
                    .out.starts_with("gpst_s,lat_deg,lon_deg,height_m,quality,sd_m\n"));
}

// An export reads back as the track it came from, under the column names
// written now (gpst_s, h2_m) and those written before (gps_time_s, alt_height_m).
TEST(ConvertExport, ReadBackUnderNewAndOldColumnNames) {
    TempDir dir;
    // Two INS records whose alternative heights (251, 252.5) differ from their heights, so the
    // alternative-height column has to be matched by its own name.
    dir.write("i.txt", "10.5 45.5 7.25 250 1 2 3 251\n10.5001 45.5 7.25 250.5 1 2 3 252.5\n");
    // The direct INS conversion of i.txt is the reference that each read-back must reproduce.
    const auto ins = run_convert(dir, {"--to", "ins", "i.txt"});
    ASSERT_EQ(ins.code, 0) << ins.err;
    const auto csv = run_convert(dir, {"--to", "csv", "i.txt"});
    ASSERT_TRUE(csv.out.starts_with(
        "gpst_s,lat_deg,lon_deg,height_m,roll_deg,pitch_deg,heading_deg,h2_m\n"))
        << csv.out;
    // Keeps everything from the first newline on, that newline included. Any header prepended to
    // it then forms a complete file.
    const std::string rows = csv.out.substr(csv.out.find('\n'));
    for (const char* header :
         {"gpst_s,lat_deg,lon_deg,height_m,roll_deg,pitch_deg,heading_deg,h2_m",
          "gps_time_s,lat_deg,lon_deg,height_m,roll_deg,pitch_deg,"
          "heading_deg,alt_height_m"}) {
        dir.write("back.csv", header + rows);
        const auto back = run_convert(dir, {"--to", "ins", "back.csv"});
        ASSERT_EQ(back.code, 0) << header << "\n" << back.err;
        EXPECT_EQ(back.out, ins.out) << header;
        // The summary on standard error must show that the alternative height was taken from the
        // header's last column, "h2_m" or "alt_height_m".
        EXPECT_TRUE(mentions(
            back.err,
            "alt \"" + std::string(header).substr(std::string(header).rfind(',') + 1) + "\""))
            << back.err;
    }
}

TEST(ConvertExport, OptionsThatDoNotFitAreRefusedAndNothingIsWritten) {
    TempDir dir;
    dir.write("i.txt", "10.5 45.5 7.25 250 1 2 3 251\n");
    // Latitude 91 is out of range, so this file holds no usable record.
    dir.write("bad.txt", "36000 91 7 100\n");
    const struct {
        std::vector<std::string> args;
        int code;
        const char* says;
    } cases[] = {
        {{"i.txt", "--to", "kmz"}, 2, "bad or missing value for --to"},
        {{"i.txt", "--to", "csv", "--day", "1"}, 2, "--day is for --to ins"},
        {{"i.txt", "--to", "gpx", "--resample"}, 3, "holds INS records"},
        {{"bad.txt", "--to", "geojson"}, 4, "no usable record"},
    };
    for (const auto& c : cases) {
        auto args = c.args;
        // Every case names an output file, so the test can check that a refusal leaves none
        // behind. This holds whether the option is refused before reading (code 2), after the
        // input is read (3), or when no usable record remains (4).
        args.insert(args.end(), {"-o", "out"});
        const auto r = run_convert(dir, args);
        EXPECT_EQ(r.code, c.code) << c.args[2];
        EXPECT_TRUE(mentions(r.err, c.says)) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir.file("out"))) << c.args[2];
    }
}

}  // namespace
