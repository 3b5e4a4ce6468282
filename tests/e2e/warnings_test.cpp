// Warnings for input that is probably misread: one line each on standard
// error, the run itself unchanged.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "runner.hpp"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const std::string values = "10 10.0025 0 5 F F\n";  // 10:00:00 to 10:00:09

// Each record's values, split into lines of at most `per_line[k]` values for
// record k (the last entry holds for the rest); records start on new lines.
std::string lay_out(const std::vector<std::vector<std::string>>& records,
                    const std::vector<std::size_t>& per_line) {
    std::string text;
    for (std::size_t k = 0; k < records.size(); ++k) {
        std::size_t width = per_line[std::min(k, per_line.size() - 1)];
        for (std::size_t v = 0; v < records[k].size(); ++v) {
            text += records[k][v];
            text += (v + 1) % width == 0 || v + 1 == records[k].size() ? "\n" : " ";
        }
    }
    return text;
}

std::string fixed(double v, int decimals) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// INS at 2 Hz from 10:00:00 for 10 s, on a slow diagonal; times in seconds.
std::vector<std::vector<std::string>> ins_records(std::vector<double> seconds = {}) {
    if (seconds.empty())
        for (int k = 0; k <= 20; ++k) seconds.push_back(0.5 * k);
    std::vector<std::vector<std::string>> records;
    for (double s : seconds)
        records.push_back({fixed(10.0 + s / 3600.0, 12), fixed(50.0001 + 1e-6 * s, 9),
                           fixed(8.0 + 2e-6 * s, 9), fixed(101.0 + 0.1 * s, 3), "1", "2", "3",
                           "0"});
    return records;
}

// GPS every `step` seconds from 10:00:00 to 10:00:10, time first.
std::vector<std::vector<std::string>> gps_records(double step = 1.0) {
    std::vector<std::vector<std::string>> records;
    for (int k = 0; k * step <= 10.0; ++k) {
        double s = k * step;
        records.push_back({fixed(36000.0 + s, 3), fixed(50.0 + 1e-6 * s, 9),
                           fixed(8.0 + 2e-6 * s, 9), fixed(100.0 + 0.1 * s, 3)});
    }
    return records;
}

// The numbered layout: header line, then number, latitude, longitude, height, time.
std::string numbered_gps(const std::vector<std::size_t>& per_line) {
    auto records = gps_records();
    for (std::size_t k = 0; k < records.size(); ++k) {
        auto& r = records[k];
        r = {std::to_string(k + 1), r[1], r[2], r[3], r[0]};
    }
    return "number lat lon h time\n" + lay_out(records, per_line);
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Standard error holds exactly the expected lines, each with all its texts.
void expect_lines(const std::string& err, const std::vector<std::vector<std::string>>& want) {
    std::vector<std::string> got = lines_of(err);
    ASSERT_EQ(got.size(), want.size()) << err;
    for (std::size_t k = 0; k < want.size(); ++k)
        for (const std::string& text : want[k])
            EXPECT_NE(got[k].find(text), std::string::npos) << text << " not in: " << got[k];
}

// ---------------------------------------------------------------------------
// Records over several lines: a file laid out that way on purpose gives the
// same run as the one-line layout, and one warning per file says so.

struct Spread {
    const char* name;
    std::string ins, gps;              // the same records as the plain layout
    std::string values;                // the dialogue's value line
    std::string plain_ins, plain_gps;  // one record per line
    std::vector<std::vector<std::string>> warnings;
};

std::vector<Spread> spreads() {
    const std::string ins = lay_out(ins_records(), {8});
    const std::string gps = lay_out(gps_records(), {4});
    const std::string numbered = numbered_gps({5});
    return {
        {"ins_four_values_a_line",
         lay_out(ins_records(), {4}),
         gps,
         values,
         ins,
         gps,
         {{"tolvek: warning: INS file \"ins.txt\", line 1:", "takes 8 values", "this line holds 4",
           "21 records were read over more than one line"}}},
        {"ins_one_record_split",
         lay_out(ins_records(), {8, 8, 8, 8, 8, 7, 8}),
         gps,
         values,
         ins,
         gps,
         {{"INS file \"ins.txt\", line 6:", "holds 7", "1 record was read"}}},
        {"gps_and_ins_split",
         lay_out(ins_records(), {8, 8, 5, 8}),
         lay_out(gps_records(), {4, 4, 4, 1, 3, 4}),
         values,
         ins,
         gps,
         {{"GPS file \"gps.txt\", line 4:", "takes 4 values", "holds 1", "2 records were"},
          {"INS file \"ins.txt\", line 3:", "takes 8 values", "holds 5", "1 record was"}}},
        // The header line counts: the first data record is on line 2.
        {"gps_numbered_split",
         ins,
         numbered_gps({5, 2, 5}),
         "10 10.0025 0 5 T F\n",
         ins,
         numbered,
         {{"GPS file \"gps.txt\", line 3:", "takes 5 values", "holds 2", "1 record was"}}},
    };
}

void PrintTo(const Spread& c, std::ostream* os) {
    *os << c.name;
}

class SpreadRecord : public ::testing::TestWithParam<Spread> {};

TEST_P(SpreadRecord, WarnsOnceAndRunsAsTheOneLineLayout) {
    const Spread& c = GetParam();
    Workdir plain;
    plain.write("ins.txt", c.plain_ins);
    plain.write("gps.txt", c.plain_gps);
    Result want = run_tolvek(plain, "ins.txt\ngps.txt\n" + c.values);
    ASSERT_EQ(want.exit_code, 0);
    ASSERT_EQ(want.err, "");

    Workdir d;
    d.write("ins.txt", c.ins);
    d.write("gps.txt", c.gps);
    Result r = run_tolvek(d, "ins.txt\ngps.txt\n" + c.values);
    EXPECT_EQ(r.exit_code, 0);
    expect_lines(r.err, c.warnings);
    EXPECT_EQ(r.out, want.out);
    EXPECT_EQ(d.read("tolvek.pos"), plain.read("tolvek.pos"));
    EXPECT_EQ(d.read("tolvek.dif"), plain.read("tolvek.dif"));
}

INSTANTIATE_TEST_SUITE_P(Table, SpreadRecord, ::testing::ValuesIn(spreads()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Records whose meaning differs from what the file probably intends, and
// windows that miss the data.

struct Oddity {
    const char* name;
    std::string ins, gps, values;
    std::vector<std::vector<std::string>> warnings;
};

const std::vector<std::string> no_difference = {
    "tolvek: warning: the window holds no INS-GPS difference"};

std::vector<Oddity> oddities() {
    const std::string ins = lay_out(ins_records(), {8});
    const std::string gps = lay_out(gps_records(), {4});
    auto twice = gps_records();
    twice.insert(twice.begin() + 4, twice[3]);  // 10:00:03 given twice, lines 4 and 5
    twice.insert(twice.begin() + 8, twice[7]);  // 10:00:06 given twice, lines 8 and 9
    return {
        // 5 Hz up to the first record after 10:00:09: every grid second gets
        // several, the first shared one at the second record.
        {"gps_five_hertz",
         ins,
         lay_out(gps_records(0.2), {4}),
         values,
         {{"tolvek: warning: GPS file \"gps.txt\", line 2:", "10 grid seconds have",
           "only the last record of each is used", "tolvek-convert --resample"}}},
        {"gps_records_repeated",
         ins,
         lay_out(twice, {4}),
         values,
         {{"GPS file \"gps.txt\", line 5:", "2 grid seconds have"}}},
        // Records after the window are read but not stored: no warning.
        {"gps_five_hertz_after_the_window", ins, gps + lay_out(gps_records(0.2), {4}), values, {}},
        {"ins_time_back_and_repeated",
         lay_out(ins_records({0, 0.5, 1, 1.5, 1.5, 2, 2.5, 1.8, 3, 3.5, 4, 5, 6, 7, 8, 9, 10}),
                 {8}),
         gps,
         values,
         {{"tolvek: warning: INS file \"ins.txt\", line 5:",
           "2 records go back in time or repeat"}}},
        {"window_after_the_ins_records",
         ins,
         gps,
         "11 11.01 0 5 F F\n",
         {{"tolvek: warning: the window 11 h to 11.01 h holds no INS record",
           "INS file \"ins.txt\" run from 10 h to 10.002777777778 h", "tolvek.pos is empty"},
          no_difference}},
        {"window_end_before_start",
         ins,
         gps,
         "10.0025 10 0 5 F F\n",
         {{"tolvek: warning: the window ends (t1 = 10 h) before it starts (t0 = 10.0025 h)"},
          no_difference}},
    };
}

void PrintTo(const Oddity& c, std::ostream* os) {
    *os << c.name;
}

class Odd : public ::testing::TestWithParam<Oddity> {};

TEST_P(Odd, WarnsOnceAndCompletes) {
    const Oddity& c = GetParam();
    Workdir d;
    d.write("ins.txt", c.ins);
    d.write("gps.txt", c.gps);
    Result r = run_tolvek(d, "ins.txt\ngps.txt\n" + c.values);
    EXPECT_EQ(r.exit_code, 0);
    expect_lines(r.err, c.warnings);
}

INSTANTIATE_TEST_SUITE_P(Table, Odd, ::testing::ValuesIn(oddities()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// File-name lines longer than the 72 characters the dialogue takes.

struct NameLine {
    const char* name;
    std::function<void(const Workdir&)> setup;  // besides ins.txt and gps.txt
    std::string ins_line, gps_line, values;
    int exit_code;
    std::vector<std::vector<std::string>> err;
};

const std::string name72 = "ins" + std::string(65, '_') + ".txt";
const std::string dir71 = "flight_2026_12_12" + std::string(54, '_');

void long_names(const Workdir& d) {
    d.write(name72, lay_out(ins_records(), {8}));
    fs::create_directory(d.path() / dir71);
    d.write(dir71 + "/ins.txt", lay_out(ins_records(), {8}));
}

std::vector<NameLine> name_lines() {
    return {
        {"exactly_72", long_names, name72, "gps.txt", values, 0, {}},
        {"blanks_after_72", long_names, name72 + std::string(20, ' '), "gps.txt", values, 0, {}},
        // A long path cut to a directory's name: the run then fails on it.
        {"cut_to_a_directory",
         long_names,
         dir71 + "/ins.txt",
         "gps.txt",
         values,
         8,
         {{"tolvek: warning: standard input, line 1: the INS file name is 79 characters long",
           "cut at character 72", "\"" + dir71 + "/\""},
          {"tolvek: INS file", "is a directory"}}},
        {"gps_name_cut",
         long_names,
         "ins.txt",
         "gps.txt" + std::string(70, ' ') + "x",
         values,
         0,
         {{"standard input, line 2: the GPS file name is 78 characters long", "cut at character 72",
           "\"gps.txt\""}}},
        {"cut_name_runs",
         long_names,
         name72 + ".old",
         "gps.txt",
         values,
         0,
         {{"line 1: the INS file name is 76 characters long", "\"" + name72 + "\""}}},
        // The capacity stop stays the only line.
        {"cut_name_and_capacity_stop",
         long_names,
         name72 + ".old",
         "gps.txt",
         "0 12 0 5 F F\n",
         16,
         {{"*** too many points, increase maxn"}}},
    };
}

void PrintTo(const NameLine& c, std::ostream* os) {
    *os << c.name;
}

class LongName : public ::testing::TestWithParam<NameLine> {};

TEST_P(LongName, SaysWhereTheNameWasCut) {
    const NameLine& c = GetParam();
    Workdir d;
    d.write("ins.txt", lay_out(ins_records(), {8}));
    d.write("gps.txt", lay_out(gps_records(), {4}));
    c.setup(d);
    Result r = run_tolvek(d, c.ins_line + "\n" + c.gps_line + "\n" + c.values);
    EXPECT_EQ(r.exit_code, c.exit_code);
    expect_lines(r.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(Table, LongName, ::testing::ValuesIn(name_lines()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
