// Line ends through the real binary: the last line of a track file or of the
// dialogue may lack its line end (or keep only the CR of a CR LF), and a
// line that never ends is refused at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "runner.hpp"

namespace e2e {
namespace {

// A one-minute flight from 10:00 with INS at 5 Hz, a metre-scale offset
// and a drift from GPS; both tracks end inside the window, so their last
// records count.
struct Flight {
    std::string gps, ins, dialogue;
};

Flight flight(bool gps_header) {
    Flight f;
    char line[160];
    if (gps_header) f.gps = "  nr  lat  lon  h  time\n";
    for (int s = 0; s <= 60; ++s) {
        double lat = 56.2 + s * 1e-5, lon = 9.4 + s * 2e-5, h = 1000.0 + s * 0.1;
        if (gps_header)
            std::snprintf(line, sizeof line, "%d, %.8f, %.8f, %.3f, %.3f\n", s + 1, lat, lon, h,
                          36000.0 + s);
        else
            std::snprintf(line, sizeof line, "%.3f %.8f %.8f %.3f\n", 36000.0 + s, lat, lon, h);
        f.gps += line;
    }
    for (int i = 0; i <= 300; ++i) {
        double s = i / 5.0;
        std::snprintf(line, sizeof line, "%.10f %.9f %.9f %.3f 0.1 -0.2 45.0 %.3f\n",
                      10.0 + s / 3600.0, 56.2 + s * 1e-5 + 3e-6 + s * 1e-8, 9.4 + s * 2e-5 - 4e-6,
                      1000.0 + s * 0.1 + 2.5 + s * 0.01, 1001.0 + s * 0.1);
        f.ins += line;
    }
    f.dialogue =
        std::string("ins.txt\ngps.txt\n10 10.0167 0 5 ") + (gps_header ? "T" : "F") + " F\n";
    return f;
}

// The text with the given line end, and its last one replaced by `last`.
std::string with_line_ends(const std::string& text, const std::string& end,
                           const std::string& last) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += end;
        else
            out += c;
    }
    return out.substr(0, out.size() - end.size()) + last;
}

struct Outcome {
    Result result;
    std::string pos, dif;
};

Outcome run_flight(const Flight& f, const std::string& end, const std::string& last) {
    Workdir d;
    d.write("gps.txt", with_line_ends(f.gps, end, last));
    d.write("ins.txt", with_line_ends(f.ins, end, last));
    Outcome r{run_tolvek(d, with_line_ends(f.dialogue, end, last)), "", ""};
    r.pos = d.read("tolvek.pos");
    r.dif = d.read("tolvek.dif");
    return r;
}

void expect_same(const Outcome& got, const Outcome& want) {
    EXPECT_EQ(got.result.exit_code, want.result.exit_code);
    EXPECT_EQ(got.result.out, want.result.out);
    EXPECT_EQ(got.result.err, want.result.err);
    EXPECT_EQ(got.pos, want.pos);
    EXPECT_EQ(got.dif, want.dif);
}

// Every input ending without its last line end, for LF and CR LF files,
// runs exactly as with it.
TEST(LineEnds, LastLineWithoutItsEndRunsAsWithIt) {
    for (bool header : {false, true}) {
        SCOPED_TRACE(header ? "GPS header" : "no GPS header");
        Flight f = flight(header);
        Outcome want = run_flight(f, "\n", "\n");
        ASSERT_EQ(want.result.exit_code, 0) << want.result.err;
        ASSERT_FALSE(want.pos.empty());
        struct Variant {
            const char* end;
            const char* last;
        } variants[] = {{"\n", ""}, {"\r\n", "\r\n"}, {"\r\n", ""}, {"\r\n", "\r"}};
        for (const Variant& v : variants) {
            SCOPED_TRACE(std::string(v.end == std::string("\n") ? "LF" : "CR LF") + ", last " +
                         (*v.last == '\0'               ? "none"
                          : v.last == std::string("\r") ? "CR"
                                                        : "kept"));
            expect_same(run_flight(f, v.end, v.last), want);
        }
        // The last records do count: without them the outputs differ.
        Flight cut = f;
        cut.ins.erase(cut.ins.rfind('\n', cut.ins.size() - 2) + 1);
        cut.gps.erase(cut.gps.rfind('\n', cut.gps.size() - 2) + 1);
        Outcome shorter = run_flight(cut, "\n", "\n");
        EXPECT_NE(shorter.pos, want.pos);
        EXPECT_NE(shorter.dif, want.dif);
    }
}

// A line read whole that never ends (a device of zeros as the dialogue or as
// a GPS file with a header line) ends the run at once with exit 4.
TEST(LineEnds, EndlessLineIsRefusedPromptly) {
    const std::string shown_zeros =
        "a line longer than 1048576 characters "
        "(\"\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00...\")\n";
    Workdir d;
    Flight f = flight(true);
    d.write("ins.txt", f.ins);
    struct Case {
        std::string command;
        std::string diagnostic;
    } cases[] = {
        {std::string("exec timeout 30 ") + TOLVEK_BINARY + " < /dev/zero",
         "tolvek: standard input, line 1: " + shown_zeros},
        {std::string("printf 'ins.txt\\n/dev/zero\\n10 10.0167 0 5 T F\\n' | exec timeout 30 ") +
             TOLVEK_BINARY,
         "tolvek: GPS file \"/dev/zero\", line 1: " + shown_zeros},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Result r = run_program(d, {"/bin/sh", "-c", c.command}, "");
        EXPECT_EQ(r.exit_code, 4);
        EXPECT_EQ(r.err, c.diagnostic);
    }
}

}  // namespace
}  // namespace e2e
