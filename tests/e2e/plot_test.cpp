#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runner.hpp"

namespace e2e {
namespace {

std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

// A file of the wrong kind stops the plot with one line that names the file
// and what was expected, exit code 4 (bad input, as for tolvek), and no picture.
TEST(Plot, RefusesFilesOfTheWrongKind) {
    Workdir d;
    d.write("gps.txt", sample_gps);
    d.write("ins.txt", sample_ins);
    d.write("dialogue.txt", sample_dialogue);
    ASSERT_EQ(run_tolvek(d, sample_dialogue).exit_code, 0);
    struct Case {
        std::vector<std::string> args;
        std::string line;  // the start of the one line on standard error
    };
    const std::vector<Case> cases = {
        {{"tolvek.pos", "-o", "out.svg"},
         "tolvek-plot: tolvek.pos: not a difference file: line 1 is 70 characters long; expected "
         "tolvek.dif lines of 47 columns"},
        {{"tolvek.dif", "gps.txt", "-o", "out.svg"},
         "tolvek-plot: gps.txt: not a difference file: line 1 is 20 characters long"},
        // The differences would draw, but the plan's input is refused first.
        {{"tolvek.dif", "-o", "out.svg", "--plan", "plan.svg", "--pos", "tolvek.dif", "--gps",
          "dialogue.txt"},
         "tolvek-plot: tolvek.dif: not a draped track file: line 1 is 47 characters long; "
         "expected tolvek.pos lines of 70 columns"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv = {PLOT_BINARY};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const Result r = run_program(d, argv, "");
        EXPECT_EQ(r.exit_code, 4) << r.err;
        EXPECT_EQ(r.err.rfind(c.line, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(d.exists("out.svg"));
        EXPECT_FALSE(d.exists("plan.svg"));
    }
}

// A simulated flight with one GPS outage, draped with tau = 60 s and with
// tau = 0 in raw/, drawn with every panel and the plan view.
TEST(Plot, DrawsAFlightWithTheRemovedPanelAndThePlanView) {
    Workdir d;
    ASSERT_EQ(
        run_program(d,
                    {SIM_BINARY, "--out", d.path().string(), "--duration", "600", "--ins-rate",
                     "20", "--outages", "1", "--outage-length", "30", "--no-truth"},
                    "")
            .exit_code,
        0);
    ASSERT_EQ(run_tolvek(d, d.read("dialogue.txt")).exit_code, 0);
    std::filesystem::create_directory(d.path() / "raw");
    d.write("raw/dialogue.txt", "../ins.txt\n../gps.txt\n10 10.2 0 0 F F\n");
    ASSERT_EQ(
        run_program(d, {"/bin/sh", "-c", "cd raw && exec " TOLVEK_BINARY " < dialogue.txt"}, "")
            .exit_code,
        0);

    const Result r = run_program(
        d,
        {PLOT_BINARY, "tolvek.dif", "raw/tolvek.dif", "--removed", "--clock", "--gps",
         "dialogue.txt", "-o", "differences.svg", "--plan", "plan.svg", "--pos", "tolvek.pos"},
        "");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string differences = d.read("differences.svg");
    const std::string folder = d.path().filename().string();
    for (const std::string& text :
         {folder + "/tolvek.dif", std::string("raw/tolvek.dif"),
          std::string("removed by smoothing (m)"), std::string(">10:04</text>")})
        EXPECT_NE(differences.find(text), std::string::npos) << text;
    EXPECT_EQ(occurrences(differences, "class=\"panel\""), 4u);

    const std::string plan = d.read("plan.svg");
    EXPECT_EQ(occurrences(plan, "class=\"outage\""), 1u);
    EXPECT_NE(plan.find(", 30 s without GPS</title>"), std::string::npos);
    EXPECT_NE(plan.find("draped track (12000 records)"), std::string::npos);
    EXPECT_LT(plan.size(), 300000u);
}

}  // namespace
}  // namespace e2e
