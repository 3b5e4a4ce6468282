// Tracks that cannot give a sound result: the command line refuses them with
// exit code 5 and one line that names the cause, where the dialogue only warns;
// the old outputs stay as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner.hpp"

namespace e2e {
namespace {

// Returns a setup that writes both tracks into a work folder; the strings are captured by value,
// so the setup outlives the call that made it.
std::function<void(const Workdir&)> tracks(std::string gps, std::string ins) {
    return [gps, ins](const Workdir& d) {
        d.write("gps.txt", gps);
        d.write("ins.txt", ins);
    };
}

// The options every row shares come first, and each row's own options follow them.
std::vector<std::string> run(std::vector<std::string> more) {
    std::vector<std::string> args = {"--ins", "ins.txt", "--gps", "gps.txt", "--tau", "5"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The sample INS with its latitude and longitude given in the wrong order.
std::string swapped_ins() {
    // The times, 10.0, 10.0002777... and 10.0005555... h, are 36000, 36001 and 36002 s, the span
    // the refusal messages quote.
    return "10.0 8.0 50.0001 101.0 1 2 3 0\n10.0002777777777778 8.0 50.0001 101.0 1 2 3 0\n"
           "10.0005555555555556 8.0 50.0001 101.0 1 2 3 0\n";
}

// Fills a FailureCase with the name, setup, exit code, expected fragments and arguments, passes
// `kept` in both of the two places after them, and gives the rest empty or zero values, so the
// rows differ only in what is given here.
FailureCase refusal(const char* name, std::function<void(const Workdir&)> setup, int code,
                    std::vector<std::string> says, std::vector<std::string> args) {
    return {name, std::move(setup), code, std::move(says), kept, kept, "", {}, 0,
            {},   std::move(args)};
}

// Each row expects exit code 5 and fragments of the one line of standard error. Worked example:
// the window 11 to 11.01 h is 11 x 3600 = 39600 to 11.01 x 3600 = 39636 s, past the INS records at
// 36000 to 36002 s.
std::vector<FailureCase> refusals() {
    return {
        refusal(
            "no_common_time_found", tracks(sample_gps, sample_ins), 5,
            {"no time in common", "INS records run from 36000 to 36002 s (10:00:00", "--tshift"},
            run({"--tshift", "3600"})),
        refusal("no_common_time_in_window", tracks(sample_gps, sample_ins), 5,
                {"no time in common in the window", "--tshift"},
                run({"--window", "10", "10.001", "--tshift", "1e308"})),
        refusal("gps_file_empty", tracks("", sample_ins), 5, {"GPS file \"gps.txt\" holds no"},
                run({"--window", "10", "10.001"})),
        refusal("gps_latitude_out_of_range", tracks("36000 138001 8.0 100.0\n", sample_ins), 5,
                {"GPS file \"gps.txt\", line 1: latitude 138001.000000", "columns"},
                run({"--window", "10", "10.001"})),
        refusal("gps_latitude_far_out", tracks("36000 1e30 8.0 100.0\n", sample_ins), 5,
                {"GPS file \"gps.txt\", line 1: latitude 1e+30 lies beyond 90 degrees"},
                run({"--window", "10", "10.001"})),
        refusal(
            "ins_time_a_week_number",
            tracks(sample_gps, "2345 10.0 50.0 8.0 101.0 1 2 3\n2345 10.1 50.0 8.0 101 1 2 3\n"), 5,
            {"INS file \"ins.txt\", line 1: time 2345.0000 h", "week number"},
            run({"--window", "10", "10.001"})),
        refusal("ins_latitude_longitude_swapped", tracks(sample_gps, swapped_ins()), 5,
                {"INS and GPS differ by 5548.045 km at", "5000 m that --max-difference allows",
                 "swapped"},
                run({"--window", "10", "10.001"})),
        refusal("window_without_ins_records", tracks(sample_gps, sample_ins), 5,
                {"the window 39600 to 39636 s (11:00:00 to 11:00:36) holds no record of INS file "
                 "\"ins.txt\", whose records run from 36000 to 36002 s (10:00:00 to 10:00:02)"},
                run({"--window", "11", "11.01"})),
    };
}

class Implausible : public ::testing::TestWithParam<FailureCase> {};

TEST_P(Implausible, RefusedInOneLine) {
    check_failure(GetParam());
}

// Each test is named after its case name, so the names use underscores and must be unique across
// the table.
INSTANTIATE_TEST_SUITE_P(Table, Implausible, ::testing::ValuesIn(refusals()),
                         [](const auto& info) { return std::string(info.param.name); });

// A larger bound lets the same run through.
TEST(Implausible, LargerBoundDrapes) {
    Workdir d;
    tracks(sample_gps, swapped_ins())(d);
    // The same tracks and window as the swapped row, but a bound of 1e7 m exceeds the 5548 km
    // difference that was refused there against the 5000 m default.
    Result r = run_program(d,
                           {TOLVEK_BINARY, "--ins", "ins.txt", "--gps", "gps.txt", "--tau", "5",
                            "--window", "10", "10.001", "--max-difference", "1e7"},
                           "");
    EXPECT_EQ(r.exit_code, 0) << r.err;
}

}  // namespace
}  // namespace e2e
