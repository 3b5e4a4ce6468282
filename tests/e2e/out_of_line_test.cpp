// One GPS record whose time jumps ahead of the records around it, in
// tolvek's own GPS layout: the command line passes over it and drapes as the
// clean track does; the dialogue keeps its bytes and names the record.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runner.hpp"

namespace e2e {
namespace {

std::size_t lines(const std::string& s) {
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n'));
}

// The text from the start through line `n`, and that line's first value
// replaced by `time`.
std::string first_lines(const std::string& text, std::size_t n) {
    std::size_t end = 0;
    for (std::size_t k = 0; k < n; ++k) end = text.find('\n', end) + 1;
    return text.substr(0, end);
}
std::string with_time(const std::string& text, std::size_t line, const std::string& time) {
    const std::size_t start = first_lines(text, line - 1).size();
    const std::size_t blank = text.find(' ', start);
    return text.substr(0, start) + time + text.substr(blank);
}

// "no of interpolated values in gps file: N, ..." of a report, N; 0 without it.
long interpolated(const std::string& out) {
    const std::string key = "no of interpolated values in gps file:";
    const std::size_t at = out.find(key);
    return at == std::string::npos ? 0 : std::stol(out.substr(at + key.size()));
}

class OutOfLine : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(run_program(d,
                              {SIM_BINARY, "--out", d.path().string(), "--duration", "600",
                               "--ins-rate", "10", "--tau", "10"},
                              "")
                      .exit_code,
                  0);
        gps = d.read("gps.txt");
        d.write("jump.txt", with_time(gps, 11, "999999999"));
    }
    Result command_line(const std::string& gps_file, const std::string& folder) {
        return run_program(d,
                           {TOLVEK_BINARY, "--ins", "ins.txt", "--gps", gps_file, "--tau", "10",
                            "--output-dir", folder},
                           "");
    }

    Workdir d;
    std::string gps;
};

TEST_F(OutOfLine, TheCommandLinePassesOverTheRecordAndDrapesAsTheCleanTrack) {
    const Result clean = command_line("gps.txt", "clean");
    const Result jump = command_line("jump.txt", "jump");
    ASSERT_EQ(clean.exit_code, 0) << clean.err;
    ASSERT_EQ(jump.exit_code, 0) << jump.err;
    const std::size_t draped = lines(d.read("clean/tolvek.pos"));
    EXPECT_GE(lines(d.read("jump/tolvek.pos")) * 100, draped * 95);
    // The record's own second alone lacks GPS.
    EXPECT_LE(interpolated(jump.out), interpolated(clean.out) + 1) << jump.out;
    EXPECT_NE(jump.err.find("tolvek: warning: GPS file \"jump.txt\": 1 record whose time jumps "
                            "ahead of the records around it passed over, at line 11 (t = "
                            "999999999 s)\n"),
              std::string::npos)
        << jump.err;
    EXPECT_EQ(jump.err.find("before the window's end"), std::string::npos) << jump.err;
}

// The dialogue reads as it always did, up to the record: its outputs are
// those of the file cut after it, and a warning names the record.
TEST_F(OutOfLine, TheDialogueKeepsItsBytesAndNamesTheRecord) {
    d.write("cut.txt", first_lines(d.read("jump.txt"), 11));
    const std::string dialogue = d.read("dialogue.txt");
    const std::string rest = dialogue.substr(dialogue.find("gps.txt\n") + 8);
    const Result cut = run_tolvek(d, "ins.txt\ncut.txt\n" + rest);
    ASSERT_EQ(cut.exit_code, 0) << cut.err;
    const std::string cut_pos = d.read("tolvek.pos"), cut_dif = d.read("tolvek.dif");
    const Result jump = run_tolvek(d, "ins.txt\njump.txt\n" + rest);
    EXPECT_EQ(jump.exit_code, 0);
    EXPECT_EQ(jump.out, cut.out);
    EXPECT_TRUE(d.read("tolvek.pos") == cut_pos);
    EXPECT_TRUE(d.read("tolvek.dif") == cut_dif);
    EXPECT_NE(jump.out.find("no of gps data read:  11\n"), std::string::npos) << jump.out;
    EXPECT_EQ(jump.err.find("tolvek: warning: GPS file \"jump.txt\": a record whose time jumps "
                            "ahead of the records after it ends the GPS pass, at line 11 (t = "
                            "999999999 s)"),
              0u)
        << jump.err;
    // Both say how much of the window's end is held without GPS.
    for (const Result* r : {&cut, &jump})
        EXPECT_NE(r->err.find("s before the window's end; the last "), std::string::npos) << r->err;
}

}  // namespace
}  // namespace e2e
