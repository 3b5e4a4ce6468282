// --gps-utc, --ins-utc and --utc: a track whose times are UTC, moved onto GPS
// time, drapes as the same track in GPS time does.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "runner.hpp"

namespace e2e {
namespace {

// GPS - UTC on the simulated flight's date (2024).
constexpr double leap = 18.0;

// Each line of `text` through `edit`; lines `edit` leaves alone stay as they are.
std::string each_line(const std::string& text, const std::function<void(std::string&)>& edit) {
    std::istringstream in(text);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        edit(line);
        out += line + '\n';
    }
    return out;
}

// The line with its text up to `end` replaced by `head`.
void replace_head(std::string& line, std::size_t end, const char* format, double value) {
    char head[64];
    std::snprintf(head, sizeof head, format, value);
    line.replace(0, end, head);
}

// The solution file's GPS week and seconds (its first 16 characters) on UTC.
std::string solution_in_utc(const std::string& text) {
    return each_line(text, [](std::string& line) {
        if (line.empty() || line[0] == '%') return;
        const std::string week = line.substr(0, 4);
        replace_head(line, 16, "%12.4f", std::stod(line.substr(4, 12)) - leap);
        line.insert(0, week);
    });
}

// The INS table's first column, GPS seconds of the week, on UTC.
std::string table_in_utc(const std::string& text) {
    return each_line(text, [](std::string& line) {
        if (line.empty() || line[0] < '0' || line[0] > '9') return;
        replace_head(line, line.find(','), "%.6f", std::stod(line) - leap);
    });
}

// tolvek's layouts: the first value, in seconds (GPS) or in hours (INS), on UTC.
std::string layout_in_utc(const std::string& text, double unit) {
    return each_line(text, [unit](std::string& line) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos) return;
        const std::size_t end = line.find(' ', start);
        replace_head(line, end, unit == 1.0 ? "%.6f" : "%.12f",
                     std::stod(line.substr(start, end - start)) - leap / unit);
    });
}

struct Track {
    const char* file;
    std::function<std::string(const std::string&)> in_utc;  // empty: left in GPS time
};

struct Case {
    const char* name;
    Track gps, ins;
    std::vector<std::string> options;  // what moves the UTC times back
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const Track solution_utc{"gps.pos", solution_in_utc};
const Track solution{"gps.pos", {}};
const Track table_utc{"ins.csv", table_in_utc};
const Track table{"ins.csv", {}};

class UtcTimes : public ::testing::TestWithParam<Case> {};

// Draped once with the tracks as simulated and once with the tracks named
// UTC moved onto UTC and the options given: the outputs are byte for byte
// the same.
TEST_P(UtcTimes, DrapeAsTheTracksInGpsTime) {
    const Case& c = GetParam();
    Workdir d;
    ASSERT_EQ(run_program(d,
                          {SIM_BINARY, "--out", "flight", "--duration", "900", "--ins-rate", "20",
                           "--formats"},
                          "")
                  .exit_code,
              0);
    std::vector<std::string> gps_time = {TOLVEK_BINARY, "--tau", "10", "--output-dir", "gps_time"};
    std::vector<std::string> utc = {TOLVEK_BINARY, "--tau", "10", "--output-dir", "utc"};
    for (const auto& [option, track] : {std::pair{"--gps", c.gps}, std::pair{"--ins", c.ins}}) {
        const std::string given = "flight/" + std::string(track.file);
        gps_time.insert(gps_time.end(), {option, given});
        if (!track.in_utc) {
            utc.insert(utc.end(), {option, given});
            continue;
        }
        d.write(std::string(option + 2) + "_utc", track.in_utc(d.read(given)));
        utc.insert(utc.end(), {option, std::string(option + 2) + "_utc"});
    }
    utc.insert(utc.end(), c.options.begin(), c.options.end());
    const Result want = run_program(d, gps_time, "");
    ASSERT_EQ(want.exit_code, 0) << want.err;
    const Result got = run_program(d, utc, "");
    ASSERT_EQ(got.exit_code, 0) << got.err;
    EXPECT_NE(got.err.find("UTC put on GPS time"), std::string::npos) << got.err;
    EXPECT_GT(d.read("gps_time/tolvek.pos").size(), 100000u);
    EXPECT_EQ(d.read("utc/tolvek.pos"), d.read("gps_time/tolvek.pos"));
    EXPECT_EQ(d.read("utc/tolvek.dif"), d.read("gps_time/tolvek.dif"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, UtcTimes,
    ::testing::Values(
        Case{"gps_solution_file", solution_utc, table, {"--gps-utc"}},
        Case{"ins_table", solution, table_utc, {"--ins-utc"}},
        Case{"both", solution_utc, table_utc, {"--utc"}},
        // Times without a date take the latest count, or the one given.
        Case{"tolvek_layouts",
             {"gps.txt", [](const std::string& t) { return layout_in_utc(t, 1.0); }},
             {"ins.txt", [](const std::string& t) { return layout_in_utc(t, 3600.0); }},
             {"--utc", "--leap-seconds", "18"}},
        Case{"tolvek_ins_layout_latest_count",
             {"gps.txt", {}},
             {"ins.txt", [](const std::string& t) { return layout_in_utc(t, 3600.0); }},
             {"--ins-utc"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
