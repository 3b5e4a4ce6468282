// tolvek --quality: one CSV row per draped record, written only by a run
// that succeeds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "runner.hpp"

namespace e2e {
namespace {

// The CSV's first row; the test below also checks that it ends with CR LF, the line end every row
// is read with.
constexpr const char* header = "time,gap_s,correction_north_m,correction_east_m,correction_up_m";

// Splits at LF and drops one trailing CR from each line, so the CR LF rows of the CSV and the LF
// lines of tolvek.pos compare alike; a last line without its LF still counts.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// std::getline stops at the end without making an empty field, so "a,b," gives two fields, not
// three, and the five-field check below would catch a row whose last value is missing.
std::vector<std::string> split(const std::string& line, char at) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, at);) fields.push_back(f);
    return fields;
}

// Reads whitespace-separated numbers until the first token that is not one; for a tolvek.pos line
// p[1], p[2] and p[3] are then latitude, longitude and height.
std::vector<double> numbers(const std::string& line) {
    std::vector<double> v;
    std::istringstream in(line);
    for (double x; in >> x;) v.push_back(x);
    return v;
}

// Puts the binary in front of the arguments and gives the run an empty standard input.
Result tolvek(const Workdir& d, std::vector<std::string> args) {
    args.insert(args.begin(), TOLVEK_BINARY);
    return run_program(d, args, "");
}

// GPS on the seconds 36000 to 36006 without 36003 and 36004 (a 2-s gap); INS
// at 4 Hz, 0.1 s after the quarter seconds, a fixed 0.001 deg north, 0.002 deg
// east and 5 m above it.
void write_gap_flight(const Workdir& d) {
    // INS times are hours: k = 0 gives 36000.1 / 3600 and k = 28 gives 36007.1 s, so the INS spans
    // the whole window 36000 to 36006 s.
    std::string gps, ins;
    for (int s = 36000; s <= 36006; ++s)
        if (s != 36003 && s != 36004) gps += std::to_string(s) + " 56.0 9.0 100.0\n";
    for (int k = 0; k <= 28; ++k) {
        char line[96];
        std::snprintf(line, sizeof line, "%.10f 56.001 9.002 105.0 1 2 3 0\n",
                      (36000.1 + 0.25 * k) / 3600.0);
        ins += line;
    }
    d.write("gps.txt", gps);
    d.write("ins.txt", ins);
}

TEST(Quality, RowsHoldTheGapAndTheCorrectionOfEachDrapedRecord) {
    Workdir d;
    write_gap_flight(d);
    const Result r = tolvek(d, {"--ins", "ins.txt", "--gps", "gps.txt", "--tau", "0", "--window",
                                "36000s", "36006s", "--quality", "q.csv"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> rows = lines_of(d.read("q.csv"));
    const std::vector<std::string> pos = lines_of(d.read("tolvek.pos"));
    ASSERT_FALSE(pos.empty());
    // One row per draped record, plus the header row.
    ASSERT_EQ(rows.size(), pos.size() + 1);
    EXPECT_EQ(rows[0], header);
    EXPECT_EQ(d.read("q.csv").substr(0, std::string(header).size() + 2),
              std::string(header) + "\r\n");

    // Degrees to radians, for the east metres at the flight's 56 degrees.
    const double coslat = std::cos(56.0 * 0.0174532925);
    for (std::size_t k = 0; k < pos.size(); ++k) {
        SCOPED_TRACE(pos[k]);
        const std::vector<std::string> f = split(rows[k + 1], ',');
        ASSERT_EQ(f.size(), 5u);
        // Characters 1 to 10 of the tolvek.pos line hold the time, padded with spaces; the CSV
        // must carry the same digits with the padding trimmed.
        std::string time = pos[k].substr(1, 10);
        time.erase(0, time.find_first_not_of(' '));
        EXPECT_EQ(f[0], time);

        // The grid's first second never has a difference of its own.
        const double s = std::stod(f[0]) * 3600.0;
        // Worked cases: a record at 36000.35 s expects "1", one at 36001.35 s expects "0", and one
        // at 36003.35 s, inside the missing 36003 and 36004, expects "2".
        EXPECT_EQ(f[1], s < 36001.0 ? "1" : s > 36002.0 && s < 36005.0 ? "2" : "0");
        // The INS stands 0.001 degrees north and 5 m above the GPS, so the correction is 0.001 x
        // 111120 = 111.120 m south and 5.000 m down.
        EXPECT_EQ(f[2], "-111.120");
        EXPECT_EQ(f[4], "-5.000");
        // Draped minus INS, as tolvek.pos rounds it (7 decimals of a degree).
        const std::vector<double> p = numbers(pos[k]);
        // 0.0062 m covers the tolvek.pos rounding to 7 decimals, half a step being 5e-8 degrees or
        // about 0.0056 m, plus half of the CSV's last digit, 0.0005 m.
        EXPECT_NEAR(std::stod(f[2]), (p[1] - 56.001) * 111120.0, 0.0062);
        EXPECT_NEAR(std::stod(f[3]), (p[2] - 9.002) * 111120.0 * coslat, 0.0062);
        EXPECT_NEAR(std::stod(f[4]), p[3] - 105.0, 0.0051);
    }
}

// Each run fails once where the quality file is new and once where an old
// one stands: neither makes nor changes it.
TEST(Quality, AFailedRunLeavesNoQualityFile) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exit_code;
    } cases[] = {
        {"missing GPS file", {"--gps", "none.txt", "--tau", "0"}, 8},
        {"unreadable value", {"--gps", "bad.txt", "--gps-from", "plain", "--tau", "0"}, 4},
        {"window too long", {"--gps", "gps.txt", "--tau", "0", "--window", "0", "73"}, 16},
        {"quality file is tolvek.pos", {"--gps", "gps.txt", "--tau", "0"}, 12},
    };
    for (const Case& c : cases) {
        for (const bool old : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (old ? ", old file" : ", new file"));
            Workdir d;
            write_gap_flight(d);
            d.write("bad.txt", "36000 56.0 9.0 100.0\n36001 56.0 x 100.0\n");
            // Only the row with exit code 12 points the quality file at tolvek.pos; that file is
            // written beforehand in both variants, so it must still hold old_output afterwards.
            const bool is_pos = c.exit_code == 12;
            const std::string quality = is_pos ? "tolvek.pos" : "q.csv";
            if (old || is_pos) d.write(quality, old_output);
            std::vector<std::string> args = {"--ins", "ins.txt", "--quality", quality};
            args.insert(args.end(), c.args.begin(), c.args.end());
            const Result r = tolvek(d, args);
            EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
            if (old || is_pos)
                EXPECT_EQ(d.read(quality), old_output);
            else
                EXPECT_FALSE(d.exists(quality));
            // A failed run must also leave no temporary file behind.
            EXPECT_TRUE(d.tmp_is_empty());
        }
    }
}

}  // namespace
}  // namespace e2e
