// The antenna's lever arm on a simulated flight with turns, climbs and
// descents: the GPS of an antenna 3 m ahead, 1 m to the left and 2 m above
// the INS point, draped with --lever-arm, gives the track of the flight whose
// GPS was taken at the INS point; without it the turns show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "runner.hpp"

namespace e2e {
namespace {

const std::string arm = "3,-1,-2";

// The largest horizontal and vertical distances, metres, between the records
// of two tolvek.pos files of the same INS records.
struct Apart {
    double horizontal = 0.0;
    double vertical = 0.0;
};

Apart apart(const std::string& a, const std::string& b) {
    std::istringstream in_a(a), in_b(b);
    Apart most;
    std::string line_a, line_b;
    std::size_t lines = 0;
    while (std::getline(in_a, line_a) && std::getline(in_b, line_b)) {
        double ta, lat_a, lon_a, h_a, tb, lat_b, lon_b, h_b;
        std::istringstream(line_a) >> ta >> lat_a >> lon_a >> h_a;
        std::istringstream(line_b) >> tb >> lat_b >> lon_b >> h_b;
        EXPECT_EQ(ta, tb);
        const double north = (lat_a - lat_b) * 111120.0;
        const double east = (lon_a - lon_b) * 111120.0 * std::cos(lat_a * M_PI / 180.0);
        most.horizontal = std::max(most.horizontal, std::hypot(north, east));
        most.vertical = std::max(most.vertical, std::fabs(h_a - h_b));
        ++lines;
    }
    EXPECT_GT(lines, 20000u);
    EXPECT_FALSE(std::getline(in_b, line_b));
    return most;
}

// A 20-minute flight at 20 Hz into `folder`, the GPS at the antenna when
// `options` say so.
void simulate(const Workdir& d, const std::string& folder, std::vector<std::string> options) {
    std::vector<std::string> sim = {SIM_BINARY,   "--out", (d.path() / folder).string(),
                                    "--duration", "1200",  "--ins-rate",
                                    "20"};
    sim.insert(sim.end(), options.begin(), options.end());
    ASSERT_EQ(run_program(d, sim, "").exit_code, 0);
}

// tolvek.pos of a drape at tau 10 s of the flight in `folder`.
std::string draped(const Workdir& d, const std::string& folder, std::vector<std::string> options) {
    const std::filesystem::path f = d.path() / folder;
    std::vector<std::string> args = {TOLVEK_BINARY,
                                     "--ins",
                                     (f / "ins.txt").string(),
                                     "--gps",
                                     (f / "gps.txt").string(),
                                     "--tau",
                                     "10",
                                     "--window",
                                     "10:00",
                                     "10:20",
                                     "--output-dir",
                                     (f / "out").string()};
    args.insert(args.end(), options.begin(), options.end());
    const Result r = run_program(d, args, "");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return d.read(folder + "/out/tolvek.pos");
}

TEST(LeverArm, MovesTheAntennaToTheInsPoint) {
    Workdir d;
    simulate(d, "point", {});
    simulate(d, "antenna", {"--lever-arm", arm});
    const std::string truth = draped(d, "point", {});
    const Apart with = apart(draped(d, "antenna", {"--lever-arm", arm}), truth);
    const Apart without = apart(draped(d, "antenna", {}), truth);
    RecordProperty("with", std::to_string(with.horizontal) + " " + std::to_string(with.vertical));
    RecordProperty("without",
                   std::to_string(without.horizontal) + " " + std::to_string(without.vertical));
    // What is left: the INS attitude's own error (a heading bias of tenths of
    // a degree) and the 7 decimals of the file's degrees.
    EXPECT_LT(with.horizontal, 0.03);
    EXPECT_LT(with.vertical, 0.015);
    // Without it the offset turns with each turn of the flight, and stays 2 m up.
    EXPECT_GT(without.horizontal, 3.0);
    EXPECT_GT(without.vertical, 1.9);
}

// A lever arm needs the INS attitude; tolvek refuses a track without one
// and names it, writing nothing.
TEST(LeverArm, RefusesAnInsTrackWithoutAttitude) {
    Workdir d;
    d.write("gps.txt", sample_gps);
    d.write("ins.txt",
            "10.0 50.0001 8.0 101.0 0 0 0 0\n"
            "10.0002777777777778 50.0001 8.0 101.0 0 0 0 0\n"
            "10.0005555555555556 50.0001 8.0 101.0 0 0 0 0\n");
    const Result r = run_program(
        d,
        {TOLVEK_BINARY, "--ins", "ins.txt", "--gps", "gps.txt", "--tau", "1", "--lever-arm", arm},
        "");
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_NE(r.err.find("tolvek: INS file \"ins.txt\" holds no attitude (a1 roll, a2 pitch, a3 "
                         "heading are all zero in the window)"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("or leave --lever-arm out\n"), std::string::npos) << r.err;
    EXPECT_FALSE(d.exists("tolvek.pos"));
}

}  // namespace
}  // namespace e2e
