#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "report/accuracy/compare.hpp"
#include "report/accuracy/table.hpp"
#include "run/program.hpp"
#include "sim/simulate.hpp"
#include "temp_dir.hpp"

// A reference at 1 Hz scores a draped track as the full 10 Hz reference does:
// linear interpolation between whole seconds costs no more than a few
// centimetres, on a car's drive and on a straight flight line. (An aircraft in
// a rate-one turn leaves the chord between two seconds by up to 0.4 m: there a
// 1 Hz reference is not good enough.)

namespace {

// tolvek run in this process on the command line, its console thrown away.
int drape(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    const int none = ::open("/dev/null", O_RDWR);
    const int code = tolvek::program(argv, none, none, none);
    ::close(none);
    return code;
}

// Every tenth record of a 10 Hz track: the ones on whole seconds. With
// `seconds_of_day`, written as "time lat lon height" with the time in seconds.
void thin(const std::string& from, const std::string& to, bool seconds_of_day) {
    std::ifstream in(from);
    std::ofstream out(to);
    std::string line;
    for (long k = 0; std::getline(in, line); ++k) {
        if (k % 10 != 0) continue;
        if (!seconds_of_day) {
            out << line << '\n';
            continue;
        }
        double hours, lat, lon, height;
        ASSERT_EQ(std::sscanf(line.c_str(), "%lf %lf %lf %lf", &hours, &lat, &lon, &height), 4);
        char text[128];
        std::snprintf(text, sizeof text, "%.4f %.10f %.10f %.4f\n", hours * 3600.0, lat, lon,
                      height);
        out << text;
    }
}

accuracy::Scores score(accuracy::Inputs in, const std::string& reference) {
    in.reference_path = reference;
    return accuracy::compare_tracks(in);
}

void expect_same_figures(const accuracy::Scores& full, const accuracy::Scores& thinned,
                         double tolerance) {
    struct Part {
        const char* name;
        accuracy::TrackScore accuracy::Scores::*score;
    };
    const Part all[] = {{"draped", &accuracy::Scores::draped},
                        {"first minute", &accuracy::Scores::first_minute},
                        {"middle", &accuracy::Scores::middle},
                        {"last minute", &accuracy::Scores::last_minute}};
    for (const auto& part : all) {
        const auto& f = (full.*part.score).errors;
        const auto& t = (thinned.*part.score).errors;
        EXPECT_EQ(f.count(), t.count()) << part.name;
        EXPECT_NEAR(f.north_rms(), t.north_rms(), tolerance) << part.name;
        EXPECT_NEAR(f.east_rms(), t.east_rms(), tolerance) << part.name;
        EXPECT_NEAR(f.vertical_rms(), t.vertical_rms(), tolerance) << part.name;
        EXPECT_NEAR(f.horizontal_rms(), t.horizontal_rms(), tolerance) << part.name;
    }
    EXPECT_EQ(accuracy::judge(full).ok(), accuracy::judge(thinned).ok());
}

TEST(ThinnedReference, ScoresAFlightLineAsTheFullTruthDoes) {
    TempDir tmp;
    sim::SimOptions o;
    o.out_dir = tmp.path().string();
    o.duration_s = 300.0;  // the simulated flight's first line has no turn
    o.ins_rate_hz = 10.0;
    o.outages = 1;
    sim::write_flight(o);
    ASSERT_EQ(drape({"--ins", tmp.file("ins.txt"), "--gps", tmp.file("gps.txt"), "--tau", "10",
                     "--output-dir", tmp.path().string()}),
              0);
    thin(tmp.file("truth.txt"), tmp.file("truth_1hz.txt"), true);

    accuracy::Inputs in;
    in.window_given = false;
    in.pos_path = tmp.file("tolvek.pos");
    in.ins_path = tmp.file("ins.txt");
    in.gps_path = tmp.file("gps.txt");
    const auto full = score(in, tmp.file("truth.txt"));
    const auto thinned = score(in, tmp.file("truth_1hz.txt"));
    EXPECT_EQ(thinned.reference.layout, accuracy::ReferenceLayout::four_values);
    EXPECT_EQ(thinned.draped.outside + thinned.draped.in_gap, 0);
    EXPECT_EQ(full.draped.errors.count(), 3000);
    expect_same_figures(full, thinned, 0.03);
    EXPECT_TRUE(accuracy::judge(full).ok()) << accuracy::judge(full).warnings[0];
}

// The real drive's files, where the environment names them or where they are
// kept on this machine; never part of the repository.
std::string realdata_dir() {
    if (const char* dir = std::getenv("TOLVEK_REALDATA")) return dir;
    return "/work/shared/realdata";
}

TEST(ThinnedReference, ScoresARealDriveAsTheFull10HzReferenceDoes) {
    const std::filesystem::path data = realdata_dir();
    if (!std::filesystem::exists(data / "truth.txt")) GTEST_SKIP() << "no real data at " << data;
    TempDir tmp;
    ASSERT_EQ(
        drape({"--ins", (data / "ins.txt").string(), "--gps", (data / "gps.txt").string(),
               "--window", "14.34", "14.68", "--tau", "10", "--output-dir", tmp.path().string()}),
        0);
    thin((data / "truth.txt").string(), tmp.file("truth_1hz.txt"), false);

    accuracy::Inputs in;
    in.run.t0 = 14.34;
    in.run.t1 = 14.68;
    in.pos_path = tmp.file("tolvek.pos");
    in.ins_path = (data / "ins.txt").string();
    in.gps_path = (data / "gps.txt").string();
    const auto full = score(in, (data / "truth.txt").string());
    const auto thinned = score(in, tmp.file("truth_1hz.txt"));
    EXPECT_EQ(thinned.reference.layout, accuracy::ReferenceLayout::ins);
    expect_same_figures(full, thinned, 0.03);
    // tau 10 s on the car's INS: better than its GPS.
    EXPECT_LT(full.draped.errors.horizontal_rms(), full.gps.errors.horizontal_rms());
}

}  // namespace
