#include "input/gps_pass.hpp"

#include <gtest/gtest.h>

#include "pass_fixture.hpp"
#include "text/failure.hpp"

namespace tolvek {
namespace {

Params window(double t0, double t1, double tshift_hours = 0.0, bool gpshead = false) {
    Params p;
    p.t0 = t0;
    p.t1 = t1;
    p.tshift = tshift_hours;
    p.gpshead = gpshead;
    return p;
}

struct GpsRun {
    Grid g;
    std::string console;
};

GpsRun run_gps(const std::string& text, const Params& p) {
    GpsRun r;
    EXPECT_TRUE(r.g.setup(p.t0, p.t1));
    TrackText t(text);
    CapturedConsole c;
    gps_text_pass(t.reader, p, r.g, c.con);
    r.console = c.out();
    return r;
}

TEST(GpsPass, RecordsLandOnTheirNearestPoints) {
    // A window of 10 s from t0 = 0, where half seconds are exact ties. The
    // first record after the window is counted and ends the reading: the text
    // after it is never read.
    GpsRun r = run_gps(
        "0 50 8 100\n"
        "2.5 52 8 100\n"  // a tie: away from zero, to point 4
        "4.2 54 8 100\n"  // point 5
        "4.6 55 8 100\n"  // point 6 ...
        "5.4 56 7 90\n"   // ... where the later record wins
        "10 60 9 110\n"
        "10.5 99 9 110\n"
        "this is never read\n",
        window(0.0, 10.0 / 3600.0));
    const Grid& g = r.g;
    EXPECT_EQ(g.glat[1], 50.0);
    EXPECT_EQ(g.glat[2], rmiss);
    EXPECT_EQ(g.glat[3], rmiss);
    EXPECT_EQ(g.glat[4], 52.0);
    EXPECT_EQ(g.glat[5], 54.0);
    EXPECT_EQ(g.glat[6], 56.0);
    EXPECT_EQ(g.glon[6], 7.0);
    EXPECT_EQ(g.gh[6], 90.0);
    EXPECT_EQ(g.glat[11], 60.0);
    EXPECT_EQ(r.console,
              "- reading GPS data\n"
              "GPS data start (dechr and sec):    0.00     0.000000\n"
              "no of gps data read:  7\n");
}

TEST(GpsPass, DaysAreRemovedFromTheFirstRecordAndTshiftApplied) {
    // The first record lies 800 s into its fourth day, before the window; the
    // next ones in the following day, i.e. past 24 h on the same scale.
    const double day = 86400.0;
    Params p = window(24.0, 24.0 + 200.0 / 3600.0, 15.0 / 3600.0, true);
    GpsRun r = run_gps(
        "header line 1 2 3\n"
        "1 10 20 30 " +
            std::to_string(3 * day + 800) +
            "\n"
            "2 11 21 31 " +
            std::to_string(4 * day + 115) +
            "\n"
            "3 12 22 32 " +
            std::to_string(4 * day + 215) + "\n",
        p);
    EXPECT_EQ(r.g.glat[101], 11.0);  // 100 s after t0, once 15 s of shift are removed
    EXPECT_EQ(r.g.glat[201], 12.0);
    EXPECT_EQ(r.g.gh[201], 32.0);
    EXPECT_NE(r.console.find("GPS data start (dechr and sec):    0.22   800.000000\n"),
              std::string::npos)
        << r.console;
}

TEST(GpsPass, EndOfFileInsideARecordEndsThePass) {
    GpsRun r = run_gps("36000 50 8 100\n36001 51 8", window(10.0, 10.01));
    EXPECT_EQ(r.g.glat[1], 50.0);
    EXPECT_EQ(r.g.glat[2], rmiss);
    EXPECT_NE(r.console.find("no of gps data read:  1\n"), std::string::npos);
    GpsRun empty = run_gps("", window(10.0, 10.01));
    EXPECT_NE(empty.console.find("no of gps data read:  0\n"), std::string::npos);
}

// GPS at 1 Hz from 0 s to `last` s, latitude 50 + the second, with `bad`
// lines put in before the record of second `at`.
std::string one_hertz(int last, int at = -1, const std::string& bad = "") {
    std::string text;
    for (int k = 0; k <= last; ++k) {
        if (k == at) text += bad;
        text += std::to_string(k) + " " + std::to_string(50 + k) + " 8 100\n";
    }
    return text;
}

// Records after the window's end whose next records come back: the command
// line and the library (strict) pass over up to four in a row and read on;
// more end the pass, as the rest of a file after the window does, and so
// does a record back before the records in line (the file starts over); the
// dialogue ends its pass at the first, as it always did, and names it.
TEST(GpsPass, RecordsJumpingAheadOfTheWindow) {
    const std::string jump = "999999999 99 9 9\n";
    const std::string named = "track file \"t.txt\": ";
    const struct {
        const char* name;
        std::string text;
        bool strict;
        bool rest_placed;  // seconds 5 to 10 on the grid
        long read;         // "no of gps data read"
        std::string warning;
    } cases[] = {
        {"one passed over", one_hertz(10, 5, jump), true, true, 12,
         named + "1 record whose time jumps ahead of the records around it passed over, at "
                 "line 6 (t = 999999999 s)"},
        {"four in a row passed over", one_hertz(10, 5, jump + jump + jump + "1e9 1 1 1\n"), true,
         true, 15,
         named + "4 records whose times jump ahead of the records around them passed over, "
                 "the first at line 6 (t = 999999999 s)"},
        {"five in a row end the pass", one_hertz(10, 5, jump + jump + jump + jump + jump), true,
         false, 6, ""},
        {"a file starting over after the window ends the pass",
         one_hertz(10) + "11 61 8 100\n3 53 8 100\n", true, true, 12, ""},
        {"unreadable after the window ends the pass", one_hertz(4) + "11 50 8 100\nx\n", true,
         false, 6, ""},
        {"the dialogue ends its pass and says so", one_hertz(10, 5, jump), false, false, 6,
         named + "a record whose time jumps ahead of the records after it ends the GPS pass, at "
                 "line 6 (t = 999999999 s); the dialogue reads GPS up to the first record after "
                 "the window, so the records after it are not used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Params p = window(0.0, 10.0 / 3600.0);
        p.strict = c.strict;
        Grid g;
        ASSERT_TRUE(g.setup(p.t0, p.t1));
        TrackText t(c.text);
        CapturedConsole con;
        EXPECT_EQ(gps_text_pass(t.reader, p, g, con.con), c.read);
        for (int k = 0; k <= 10; ++k)
            EXPECT_EQ(g.glat[k + 1], k < 5 || c.rest_placed ? 50.0 + k : rmiss) << k;
        EXPECT_EQ(con.err(), c.warning.empty() ? "" : "tolvek: warning: " + c.warning + "\n");
    }
}

// A GPS pass that ends far before the window's end says how long the end
// without GPS is: more than a minute and more than twice tau.
TEST(GpsPass, GpsEndingEarlyIsWarned) {
    const struct {
        int gps_seconds;  // GPS from 0 s to here, the window 0 to 200 s
        double tau;
        bool warned;
    } cases[] = {{100, 10.0, true}, {150, 10.0, false}, {100, 60.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gps_seconds);
        Params p = window(0.0, 200.0 / 3600.0);
        p.tau = c.tau;
        Grid g;
        ASSERT_TRUE(g.setup(p.t0, p.t1));
        TrackText t(one_hertz(c.gps_seconds));
        CapturedConsole con;
        gps_text_pass(t.reader, p, g, con.con);
        EXPECT_EQ(con.err(), c.warned ? "tolvek: warning: track file \"t.txt\": the last GPS "
                                        "record used, at line 101 (t = 100 s), lies 100 s before "
                                        "the window's end; the last 100 s of the window have no "
                                        "GPS and hold the last INS-GPS difference\n"
                                      : "");
    }
}

TEST(GpsPass, Failures) {
    Grid g;
    ASSERT_TRUE(g.setup(10.0, 10.01));
    CapturedConsole c;
    TrackText no_header("");
    try {
        gps_text_pass(no_header.reader, window(10.0, 10.01, 0.0, true), g, c.con);
        FAIL() << "no failure";
    } catch (const RunFailure& f) {
        EXPECT_EQ(f.code, 12);
    }
    TrackText bad("36000 50 8 100\n36001 5O 8 100\n");
    try {
        gps_text_pass(bad.reader, window(10.0, 10.01), g, c.con);
        FAIL() << "no failure";
    } catch (const RunFailure& f) {
        EXPECT_EQ(f.code, 4);
        EXPECT_EQ(f.message, "track file \"t.txt\", line 2: cannot read \"5O\" as a real number");
    }
}

}  // namespace
}  // namespace tolvek
