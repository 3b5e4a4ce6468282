#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "runner.hpp"

namespace e2e {
namespace {

// A five-minute flight with the numbered GPS layout, a time shift and the 8th
// INS value as the height, draped by tolvek from its dialogue with `tau`.
void drape_flight(const Workdir& d, const std::string& tau) {
    ASSERT_EQ(
        run_program(d,
                    {SIM_BINARY, "--out", d.path().string(), "--duration", "300", "--ins-rate",
                     "10", "--gps-header", "--tshift", "15", "--insalth", "--tau", tau},
                    "")
            .exit_code,
        0);
    ASSERT_EQ(run_tolvek(d, d.read("dialogue.txt")).exit_code, 0);
}

// The files, window and settings of the flight on the command line.
std::vector<std::string> direct(const Workdir& d) {
    const auto f = [&d](const std::string& name) { return (d.path() / name).string(); };
    std::istringstream dialogue(d.read("dialogue.txt"));
    std::string ins, gps, t0, t1;
    dialogue >> ins >> gps >> t0 >> t1;
    return {ACCURACY_BINARY,
            "--pos",
            f("tolvek.pos"),
            "--reference",
            f("truth.txt"),
            "--ins",
            f(ins),
            "--gps",
            f(gps),
            "--gps-numbered",
            "--ins-alt-height",
            "--tshift",
            "15",
            "--window",
            t0,
            t1};
}

// The files named on the command line score as the simulator's directory does.
TEST(AccuracyCommand, NamedFilesScoreAsTheFlightDirectory) {
    Workdir d;
    drape_flight(d, "10");
    const Result named = run_program(d, direct(d), "");
    const Result dir = run_program(d, {ACCURACY_BINARY, "--dir", d.path().string()}, "");
    ASSERT_EQ(named.exit_code, 0) << named.out << named.err;
    ASSERT_EQ(dir.exit_code, 0) << dir.out << dir.err;
    EXPECT_NE(named.out.find("reference: tolvek's INS layout"), std::string::npos) << named.out;
    // Past the title (the dialogue's tau), the same table and verdict.
    EXPECT_EQ(named.out.substr(named.out.find('\n')), dir.out.substr(dir.out.find('\n')));

    // Without the inputs nothing is judged: a last line with no verdict word, exit code 0.
    const auto args = direct(d);
    const Result alone = run_program(d, {args.begin(), args.begin() + 5}, "");
    ASSERT_EQ(alone.exit_code, 0) << alone.out << alone.err;
    const std::string last = alone.out.substr(alone.out.rfind('\n', alone.out.size() - 2) + 1);
    EXPECT_EQ(last.rfind("draped horizontal RMS ", 0), 0u) << last;
    EXPECT_NE(last.find("; no verdict: "), std::string::npos) << last;
}

// tau = 0 leaves the draped track on the GPS points: no smoother than GPS.
TEST(AccuracyCommand, UnsmoothedTrackFailsTheSmoothnessRule) {
    Workdir d;
    drape_flight(d, "0");
    const Result r = run_program(d, direct(d), "");
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_NE(r.out.find("WARNING: draped record-to-record change"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("is not below half of GPS's"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("OK:"), std::string::npos) << r.out;
}

TEST(AccuracyCommand, RefusesMixedFormsAndBadValues) {
    Workdir d;
    d.write("five.txt", "36000 56 9 100 0\n");
    d.write("tolvek.pos", "");
    const std::vector<std::vector<std::string>> mistakes = {
        {"--reference", "r.txt", "--dir", "."},
        {"--reference", "r.txt", "--truth", "t.txt"},
        {"--ins", "ins.txt"},
        {"--reference", "r.txt", "--window", "11", "10"},
        {"--reference", "r.txt", "--max-gap", "0"},
        {"--reference", "r.txt", "--window", "10"},
    };
    for (const auto& args : mistakes) {
        std::vector<std::string> argv = {ACCURACY_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        const Result r = run_program(d, argv, "");
        EXPECT_EQ(r.exit_code, 2) << args[0] << ' ' << args[args.size() - 2];
        EXPECT_NE(r.err.find("see tolvek-accuracy --help"), std::string::npos) << r.err;
    }
    // A reference it cannot use is bad input, exit code 4 as for tolvek.
    const Result r = run_program(d, {ACCURACY_BINARY, "--reference", "five.txt"}, "");
    EXPECT_EQ(r.exit_code, 4);
    EXPECT_NE(r.err.find("first line holds 5 values"), std::string::npos) << r.err;
}

// The horizontal RMS of one row of an accuracy table.
double horizontal_rms(const std::string& table, std::size_t from, const std::string& row) {
    const auto at = table.find("\n" + row + " ", from);
    EXPECT_NE(at, std::string::npos) << row;
    std::istringstream fields(table.substr(at + 1 + row.size()));
    double count, north, east, up, horizontal;
    fields >> count >> north >> east >> up >> horizontal;
    return horizontal;
}

// The demo on the built programs: it passes, says why its tau, and the margin
// cleans both window edges.
// What was typed reaches the terminal only with its control bytes escaped,
// in every helper program's usage mistake.
TEST(HelperUsage, TypedControlBytesAreEscaped) {
    Workdir d;
    for (const char* program : {SIM_BINARY, ACCURACY_BINARY, PLOT_BINARY}) {
        Result r = run_program(d, {program, "--\x1b[2Jx"}, "");
        EXPECT_EQ(r.exit_code, 2) << program;
        EXPECT_NE(r.err.find("unknown option --\\x1b[2Jx; see "), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << program;
    }
}

// A failing helper names the file it could not use with its control bytes escaped.
TEST(HelperUsage, FileNamesInFailuresAreEscaped) {
    Workdir d;
    d.write("a.dif",
            " 10.0000000       0.000       0.000       0.000\r\n"
            " 10.0002778       0.000       0.000       0.000\r\n");
    Result r = run_program(d, {PLOT_BINARY, "a.dif", "-o", "no\x1b[2J/out.svg"}, "");
    EXPECT_EQ(r.exit_code, 12);  // an output that cannot be written
    EXPECT_NE(r.err.find("no\\x1b[2J/out.svg"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
}

TEST(Demo, ShowsTheEdgesCleanedByTheMargin) {
    Workdir d;
    const auto tools = d.path() / "tools";
    std::filesystem::create_directories(tools);
    std::filesystem::create_symlink(TOLVEK_BINARY, d.path() / "tolvek");
    for (const char* program : {SIM_BINARY, ACCURACY_BINARY, PLOT_BINARY})
        std::filesystem::create_symlink(program, tools / std::filesystem::path(program).filename());
    const Result r = run_program(d, {"/bin/bash", DEMO_SCRIPT, d.path().string()}, "");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("\ntau = 10 s: "), std::string::npos) << r.out;
    EXPECT_TRUE(d.exists("demo/differences.svg"));
    EXPECT_TRUE(d.exists("demo/report.html"));
    const auto last_line = r.out.rfind('\n', r.out.size() - 2);
    EXPECT_EQ(r.out.compare(last_line + 1, 8, "report: "), 0) << r.out;
    EXPECT_NE(r.out.find("/demo/report.html", last_line), std::string::npos) << r.out;

    const auto with_margin = r.out.find("== accuracy with --margin");
    ASSERT_NE(with_margin, std::string::npos) << r.out;
    for (const char* edge : {"  first minute", "  last minute"}) {
        const double plain = horizontal_rms(r.out, 0, edge);
        const double margin = horizontal_rms(r.out, with_margin, edge);
        EXPECT_LT(margin, 0.6 * plain) << edge << '\n' << r.out;
        EXPECT_LT(margin, 1.2 * horizontal_rms(r.out, with_margin, "  middle")) << edge;
    }
}

}  // namespace
}  // namespace e2e
