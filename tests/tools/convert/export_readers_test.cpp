// tolvek-convert --to csv as other programs' CSV readers take it, where they
// are installed: GPSBabel's unicsv (which matches column names loosely: any
// name holding "alt" or "height" is an elevation, any holding "time" a time
// of day) and GDAL's CSV driver. Both must find the height and the UTC time,
// dated or not, GPS or INS.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "run_convert.hpp"

namespace {

// The program `name` as found on the PATH (neither is a build requirement, so
// they are looked up when the tests run); empty when it is not there.
std::string on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::filesystem::path program = std::filesystem::path(dir) / name;
        if (!dir.empty() && std::filesystem::is_regular_file(program)) return program.string();
    }
    return {};
}

// Heights and UTC times (yyyy-mm-dd hh:mm:ss.sss, empty when undated) of the points.
struct Points {
    std::vector<double> heights;
    std::vector<std::string> times;
};

// A time as either program writes it ("2024-02-07T09:59:42Z",
// "2024/02/07 09:59:42.5+00") in one form with milliseconds.
std::string normal_time(std::string t) {
    for (const char* zone : {"Z", "+00"})
        if (t.ends_with(zone)) t.resize(t.size() - std::strlen(zone));
    for (char& c : t) c = c == '/' ? '-' : c == 'T' ? ' ' : c;
    if (t.size() == 19) t += '.';
    t.resize(23, '0');
    return t;
}

// The text between <tag> and </tag> in `chunk`; empty when there is none.
std::string element(const std::string& chunk, const std::string& tag) {
    const std::size_t at = chunk.find("<" + tag + ">");
    if (at == std::string::npos) return {};
    const std::size_t from = at + tag.size() + 2;
    return chunk.substr(from, chunk.find("</" + tag + ">", from) - from);
}

// The waypoints of GPX that gpsbabel wrote from unicsv.
Points gpsbabel_points(const std::string& gpx) {
    Points p;
    for (std::size_t at = gpx.find("<wpt "); at != std::string::npos;) {
        const std::size_t next = gpx.find("<wpt ", at + 1);
        const std::string chunk = gpx.substr(at, next - at);
        p.heights.push_back(std::atof(element(chunk, "ele").c_str()));
        const std::string t = element(chunk, "time");
        p.times.push_back(t.empty() ? "" : normal_time(t));
        at = next;
    }
    return p;
}

// The features as ogrinfo lists them: "time_utc (DateTime) = ..." and the
// point "POINT Z (lon lat h)".
Points ogrinfo_points(const std::string& listing) {
    Points p;
    bool dated = false;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t utc = line.find("time_utc (DateTime) = ");
        if (utc != std::string::npos) {
            p.times.push_back(normal_time(line.substr(utc + 22)));
            dated = true;
        }
        const std::size_t point = line.find("POINT Z (");
        if (point == std::string::npos) continue;
        p.heights.push_back(std::atof(line.substr(line.find_last_of(' ') + 1).c_str()));
        if (!dated) p.times.push_back("");
        dated = false;
    }
    return p;
}

void expect_points(const Points& got, const Points& want, double tolerance,
                   const std::string& what) {
    ASSERT_EQ(got.heights.size(), want.heights.size()) << what;
    for (std::size_t i = 0; i < want.heights.size(); ++i) {
        EXPECT_NEAR(got.heights[i], want.heights[i], tolerance) << what << " point " << i;
        EXPECT_EQ(got.times[i], want.times[i]) << what << " point " << i;
    }
}

const struct {
    const char* input;
    const char* text;  // written to the input, or empty for a fixture
    Points points;
} exports[] = {
    {"g.csv",
     "time,lat,lon,h\n138001.005,45.5,7.25,250.125\n138002.005,45.5,7.25,250.5\n",
     {{250.125, 250.5}, {"", ""}}},
    // The alternative height differs from the height.
    {"i.csv",
     "time,lat,lon,h,roll,pitch,heading,alt_height\n"
     "138001.005,45.5,7.25,250.125,1.5,-2.25,359.5,251\n",
     {{250.125}, {""}}},
    {"export_gps.csv",
     "",
     {{304.436, 304.209, -12.5},
      {"2016-12-31 23:59:59.500", "2017-01-01 00:00:00.250", "2017-01-01 00:00:01.000"}}},
    {"export_ins.csv",
     "",
     {{250.125, 250.13}, {"2024-02-07 09:59:42.000", "2024-02-07 09:59:42.005"}}},
};

std::string exported(TempDir& dir, const char* input, const char* text) {
    const std::string path = *text ? dir.file(input) : fixture(input);
    if (*text) dir.write(input, text);
    const auto r = run_convert(dir, {path, "--to", "csv", "-o", "t.csv"});
    EXPECT_EQ(r.code, 0) << input << "\n" << r.err;
    return dir.file("t.csv");
}

TEST(ConvertExportReaders, GpsbabelUnicsvTakesTheHeightAndUtcTime) {
    const std::string gpsbabel = on_path("gpsbabel");
    if (gpsbabel.empty()) GTEST_SKIP() << "no gpsbabel";
    TempDir dir;
    for (const auto& e : exports) {
        const std::string csv = exported(dir, e.input, e.text);
        const auto r =
            run_program(dir, gpsbabel.c_str(), {"-i", "unicsv", "-f", csv, "-o", "gpx", "-F", "-"});
        ASSERT_EQ(r.code, 0) << e.input << "\n" << r.err;
        EXPECT_EQ(r.err, "") << e.input;
        // gpsbabel writes elevations with 3 decimals.
        expect_points(gpsbabel_points(r.out), e.points, 5e-4, std::string("gpsbabel ") + e.input);
    }
}

TEST(ConvertExportReaders, GdalTakesTheHeightAndUtcTime) {
    const std::string ogrinfo = on_path("ogrinfo");
    if (ogrinfo.empty()) GTEST_SKIP() << "no ogrinfo";
    TempDir dir;
    for (const auto& e : exports) {
        const std::string csv = exported(dir, e.input, e.text);
        const auto r = run_program(
            dir, ogrinfo.c_str(),
            {"-ro", "-q", "-al", "-oo", "AUTODETECT_TYPE=YES", "-oo", "X_POSSIBLE_NAMES=lon_deg",
             "-oo", "Y_POSSIBLE_NAMES=lat_deg", "-oo", "Z_POSSIBLE_NAMES=height_m", csv});
        ASSERT_EQ(r.code, 0) << e.input << "\n" << r.err;
        expect_points(ogrinfo_points(r.out), e.points, 1e-9, std::string("ogrinfo ") + e.input);
    }
}

}  // namespace
