// The day a run's draped hours count from: tolvek names it when a track's
// file names its date, and tolvek-convert dates tolvek.pos from that note's
// GPS week and day, from the run's GPS file, or from --date, all alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner.hpp"

namespace e2e {
namespace {

Result run(const Workdir& d, const char* binary, std::vector<std::string> args) {
    args.insert(args.begin(), binary);
    return run_program(d, args, "");
}

std::string second_line(const std::string& text) {
    const auto first = text.find('\n');
    return text.substr(first + 1, text.find('\n', first + 1) - first - 1);
}

// A flight on Wednesday 2024-02-07 (day 3 of GPS week 2300), its 5 Hz GPS
// (put on whole seconds by the run) as a solution file, draped from tolvek's
// INS layout in hours of the day.
class GpsWeek : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(run(d, SIM_BINARY,
                      {"--out", d.path().string(), "--duration", "120", "--ins-rate", "10",
                       "--gps-rate", "5", "--gps-days", "3", "--outages", "0", "--formats"})
                      .exit_code,
                  0);
    }
    Workdir d;
};

TEST_F(GpsWeek, TheRunNamesItsDayAndTheConverterDatesTheDrapedTrackFromIt) {
    const Result drape =
        run(d, TOLVEK_BINARY, {"--gps", "gps.pos", "--ins", "ins.txt", "--tau", "10"});
    ASSERT_EQ(drape.exit_code, 0) << drape.err;
    EXPECT_NE(drape.err.find("tolvek: the draped hours count from 2024-02-07 (GPS time), day 3 "
                             "of GPS week 2300\n"),
              std::string::npos)
        << drape.err;

    const std::vector<std::vector<std::string>> dated = {{"--gps-week", "2300", "--gps-day", "3"},
                                                         {"--date-from", "gps.pos"},
                                                         {"--date", "2024-02-07"}};
    std::string first;
    for (const auto& how : dated) {
        std::vector<std::string> args = {"tolvek.pos", "--to", "csv", "-o", "-"};
        args.insert(args.end(), how.begin(), how.end());
        const Result out = run(d, CONVERT_BINARY, args);
        ASSERT_EQ(out.exit_code, 0) << how[0] << ": " << out.err;
        if (first.empty()) first = out.out;
        EXPECT_EQ(out.out, first) << how[0];
    }
    // The first record, 10:00:00.1 GPS time on the Wednesday.
    EXPECT_EQ(second_line(first).substr(0, 60),
              "2024-02-07T10:00:00.100,2024-02-07T09:59:42.100Z,2300,295200");
}

// Undated tracks say nothing; a date the converter cannot take is refused.
TEST_F(GpsWeek, UndatedTracksAndDatesTheConverterRefuses) {
    const Result drape =
        run(d, TOLVEK_BINARY, {"--gps", "gps.txt", "--ins", "ins.txt", "--tau", "10"});
    ASSERT_EQ(drape.exit_code, 0) << drape.err;
    EXPECT_EQ(drape.err.find("draped hours count from"), std::string::npos) << drape.err;

    const struct {
        std::vector<std::string> args;
        int code;
        const char* says;
    } refused[] = {
        {{"--date-from", "gps.txt"}, 3, "names no date"},
        {{"--date-from", "none.pos"}, 8, "none.pos"},
        {{"--gps-week", "2300"}, 2, "--gps-week and --gps-day go together"},
        {{"--gps-week", "2300", "--gps-day", "7"}, 2, "--gps-day"},
        {{"--gps-week", "2300", "--gps-day", "3", "--date", "2024-02-07"}, 2, "give one of"},
        {{"--date-from", "gps.pos", "--date", "2024-02-07"}, 2, "give one of"},
    };
    for (const auto& r : refused) {
        std::vector<std::string> args = {"tolvek.pos", "--to", "csv", "-o", "out.csv"};
        args.insert(args.end(), r.args.begin(), r.args.end());
        const Result out = run(d, CONVERT_BINARY, args);
        EXPECT_EQ(out.exit_code, r.code) << r.args[0] << ": " << out.err;
        EXPECT_NE(out.err.find(r.says), std::string::npos) << out.err;
        EXPECT_FALSE(d.exists("out.csv")) << r.args[0];
    }
}

}  // namespace
}  // namespace e2e
