/*
 * Checks that parse_command_line turns a list of arguments into an action, the file names,
 * per-track reading options and drape options, or throws a UsageError whose message names the
 * mistake. Each test also checks parse_time's window bounds. A table of wrong argument lists is
 * matched against parts of the messages, so each expected text needs only to be a part of the
 * message, not all of it.
 */
#include "run/command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tolvek/window_text.hpp"

namespace tolvek {
namespace {

// The arguments exclude the program's name; a braced list of strings builds the vector.
CommandLine parse(std::vector<const char*> args) {
    return parse_command_line(args);
}

// The message of the usage mistake, or "" when the arguments are accepted.
std::string mistake(std::vector<const char*> args) {
    // Only UsageError is caught. Any other exception leaves `mistake` and fails the test that
    // called it.
    try {
        parse(args);
    } catch (const UsageError& e) {
        return e.message;
    }
    return "";
}

TEST(CommandLine, ActionsFromTheArguments) {
    // With no arguments at all, the program runs the dialogue.
    EXPECT_EQ(parse({}).action, Action::dialogue);
    EXPECT_EQ(parse({"-h"}).action, Action::help);
    EXPECT_EQ(parse({"--help"}).action, Action::help);
    EXPECT_EQ(parse({"--version"}).action, Action::version);
    // A run needs --ins, --gps and --tau together; the cases in MistakesAreNamed refuse each one
    // left out.
    EXPECT_EQ(parse({"--ins", "i", "--gps", "g", "--tau", "30"}).action, Action::run);
}

TEST(CommandLine, OptionsGiveTheDialoguesParameters) {
    // Covers both ways of giving a value: a separate argument and --gps=g.txt. The --ins name is
    // kept whole, inner and trailing blanks included, and is not cut at seventy-two characters.
    // Numbers may use a D exponent, as 1.2D1 (12), or E, as 6E1 (60).
    CommandLine c =
        parse({"--ins",
               "a name with blanks and more than seventy-two characters, "
               "which the dialogue would cut  ",
               "--gps=g.txt", "--window", "10.5", "1.2D1", "--tau", "6E1", "--tshift", "15",
               "--gps-numbered", "--ins-alt-height", "--output-dir", "out", "--margin", "90"});
    EXPECT_EQ(c.action, Action::run);
    const DrapeOptions& o = c.options;
    EXPECT_EQ(c.files.ins,
              "a name with blanks and more than seventy-two characters, which the dialogue would "
              "cut  ");
    EXPECT_EQ(c.files.gps, "g.txt");
    ASSERT_TRUE(o.window.has_value());
    // Window bounds given in hours are stored as seconds of the day: 10.5 h gives 37800 s and
    // 1.2D1 h gives 43200 s.
    EXPECT_EQ(o.window->start, 10.5 * 3600.0);  // seconds of the day
    EXPECT_EQ(o.window->end, 12.0 * 3600.0);
    EXPECT_EQ(o.tau, 60.0);
    EXPECT_EQ(o.tshift, 15.0);
    EXPECT_EQ(c.files.gps_reading.from, Format::numbered);
    EXPECT_TRUE(o.alt_height);
    EXPECT_EQ(c.files.folder, "out");
    EXPECT_EQ(o.margin, 90.0);

    // The options may come in any order. Without --window, --tshift, --margin, --gps-numbered or
    // --output-dir the defaults hold: no window, no tshift, margin 0, the format detected and no
    // folder.
    CommandLine d = parse({"--gps", "g", "--tau", "0", "--ins", "i"});
    EXPECT_FALSE(d.options.window.has_value());
    EXPECT_FALSE(d.options.tshift.has_value());  // 0, and a time offset found stops the run
    EXPECT_EQ(d.options.margin, 0.0);
    EXPECT_EQ(d.files.gps_reading.from, Format::detect);
    EXPECT_EQ(d.files.folder, "");
    // --gps-from names the format over --gps-numbered.
    EXPECT_EQ(
        parse({"--ins", "i", "--gps", "g", "--tau", "0", "--gps-numbered", "--gps-from", "nmea"})
            .files.gps_reading.from,
        Format::nmea);
}

// The antenna and the heights: the lever arm as three numbers of any of the
// reals' forms, the heights' time constant and the INS heights kept.
TEST(CommandLine, LeverArmAndHeights) {
    // The arm is split at the commas, and each part may have an exponent, as -2E0. --tau-up=0 is
    // kept as a given 0, unlike a missing --tau-up, which leaves tau_up empty.
    const DrapeOptions o = parse({"--ins", "i", "--gps", "g", "--tau", "10", "--lever-arm",
                                  "3,-1.5,-2E0", "--tau-up=0", "--keep-ins-height"})
                               .options;
    ASSERT_TRUE(o.lever_arm.has_value());
    EXPECT_EQ(o.lever_arm->x, 3.0);
    EXPECT_EQ(o.lever_arm->y, -1.5);
    EXPECT_EQ(o.lever_arm->z, -2.0);
    EXPECT_EQ(o.tau_up, 0.0);
    EXPECT_TRUE(o.keep_ins_height);

    const DrapeOptions plain = parse({"--ins", "i", "--gps", "g", "--tau", "10"}).options;
    EXPECT_FALSE(plain.lever_arm.has_value());
    EXPECT_FALSE(plain.tau_up.has_value());
    EXPECT_FALSE(plain.keep_ins_height);
}

// Each track has its own reading options; the shared ones reach both.
TEST(CommandLine, ReadingOptionsPerTrack) {
    // --date, --utc and --leap-seconds reach both tracks. The resampling, gap, quality and spread
    // options go only to the GPS track, and --ins-day only to the INS track, as the checks below
    // show.
    CommandLine c = parse({"--ins",
                           "i",
                           "--gps",
                           "g",
                           "--tau",
                           "1",
                           "--gps-from",
                           "nmea",
                           "--ins-from=table",
                           "--ins-columns",
                           "time=t",
                           "--date",
                           "2024-01-31",
                           "--utc",
                           "--leap-seconds",
                           "18",
                           "--gps-resample",
                           "--max-gap",
                           "2",
                           "--min-quality",
                           "float",
                           "--max-sd",
                           "0.5",
                           "--ins-day",
                           "3"});
    const ReadOptions& g = c.files.gps_reading;
    const ReadOptions& i = c.files.ins_reading;
    EXPECT_EQ(g.from, Format::nmea);
    EXPECT_EQ(i.from, Format::table);
    EXPECT_EQ(i.columns, "time=t");
    EXPECT_TRUE(g.columns.empty());
    for (const ReadOptions* r : {&g, &i}) {
        ASSERT_TRUE(r->date.has_value());
        EXPECT_EQ(r->date->day, 31);
        EXPECT_TRUE(r->utc);
        EXPECT_EQ(r->leap_seconds, 18);
    }
    EXPECT_TRUE(g.resample && !i.resample);
    EXPECT_EQ(g.max_gap, 2.0);
    EXPECT_EQ(g.min_quality, Quality::float_ambiguity);
    EXPECT_EQ(g.max_sd, 0.5);
    EXPECT_EQ(i.day, 3);
    EXPECT_FALSE(g.day.has_value());
    // --height msl changes only the GPS reading; the INS reading keeps the ellipsoid height.
    const CommandLine msl = parse({"--ins", "i", "--gps", "g", "--tau", "1", "--height", "msl"});
    EXPECT_TRUE(msl.files.gps_reading.height == NmeaHeight::msl);
    EXPECT_TRUE(msl.files.ins_reading.height == NmeaHeight::ellipsoid);
    // --gps-utc and --ins-utc take one track's times as UTC each.
    for (const bool gps : {true, false}) {
        const CommandLine one =
            parse({"--ins", "i", "--gps", "g", "--tau", "1", gps ? "--gps-utc" : "--ins-utc"});
        EXPECT_EQ(one.files.gps_reading.utc, gps);
        EXPECT_EQ(one.files.ins_reading.utc, !gps);
    }
}

// A window bound is either decimal hours or h:m or h:m:s. Minutes and seconds must lie from 0 to
// below 60, while hours may pass 24. Each field must be there, so a leading, trailing or doubled
// colon is refused.
TEST(CommandLine, WindowBoundsInHoursOrOnTheClock) {
    struct Case {
        const char* text;
        bool ok;
        double seconds;  // of the day
    } cases[] = {
        {"10.5", true, 37800.0},
        {"10:30", true, 37800.0},
        {"10:30:00", true, 37800.0},
        {"9:05:30.5", true, 9 * 3600 + 5 * 60 + 30.5},
        {"25:00", true, 90000.0},  // past midnight the hours go on
        {"1.05+1", true, 37800.0},
        {"10:60", false, 0},
        {"10:30:60", false, 0},
        {"10:-5", false, 0},
        {"-1:30", false, 0},
        {"10:", false, 0},
        {":30", false, 0},
        {"10:30:", false, 0},
        {"1:2:3:4", false, 0},
        {"10h30", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        // Starting at -1 and true shows whether parse_time wrote both outputs: every accepted text
        // must set the seconds and clear of_week.
        double s = -1.0;
        bool of_week = true;
        EXPECT_EQ(parse_time(c.text, s, of_week), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(s, c.seconds) << c.text;
            EXPECT_FALSE(of_week) << c.text;
        }
    }
}

// Each case passes if its text appears anywhere in the message.
TEST(CommandLine, MistakesAreNamed) {
    struct Case {
        std::vector<const char*> args;
        const char* says;
    } cases[] = {
        {{"--ins", "i", "--gps", "g", "--tau", "30", "--fast"}, "unknown option --fast"},
        {{"-x"}, "unknown option -x"},
        {{"dialogue.txt"}, "unexpected argument \"dialogue.txt\""},
        {{"--ins", "i", "--gps", "g", "--tau", "30", "extra"}, "unexpected argument \"extra\""},
        {{"--ins", "i", "--tau", "30"}, "--ins without --gps"},
        {{"--gps", "g", "--tau", "30"}, "--gps without --ins"},
        {{"--tau", "30"}, "--ins FILE and --gps FILE are needed"},
        {{"--ins", "i", "--gps", "g"}, "--tau is needed"},
        {{"--ins", "i", "--gps", "g", "--tau"}, "--tau needs a time constant"},
        {{"--ins", "--gps", "g", "--tau", "1"}, "--ins needs a file name"},
        {{"--ins", "i", "--gps", "g", "--tau", "3O"}, "--tau: cannot read \"3O\" as a number"},
        {{"--ins", "i", "--gps", "g", "--tau", "NaN"}, "cannot read \"NaN\""},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--window", "10"}, "--window needs two"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--window", "10", "x"},
         "cannot read \"x\" as a time"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--margin", "-5"}, "must not be negative"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--tau", "2"}, "--tau is given twice"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--gps-numbered=yes"}, "takes no value"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--output-dir="}, "--output-dir needs"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--gps-from", "kml"}, "unknown format \"kml\""},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--ins-columns", "a"}, "names no column"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--date", "2024-02-30"}, "is not a date"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--min-quality", "best"}, "is not a quality"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--height", "geoid"}, "neither msl nor"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--max-sd", "0"}, "must be positive"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--leap-seconds", "101"}, "from 0 to 100"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--utc", "--utc"}, "--utc is given twice"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--ins-utc", "--utc"},
         "--ins-utc with --utc: --utc already takes the times of both tracks as UTC"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--gps-utc=1"}, "--gps-utc takes no value"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--window", "10.1", "10.05"},
         "--window ends before it starts"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--max-difference", "-1"}, "must be positive"},
        {{"--ins", "i", "--gps", "g", "--tau", "-60"}, "--tau must not be negative"},
        {{"--ins", "i", "--gps", "g", "--tau=-0.5"}, "--tau must not be negative"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--lever-arm", "3,1"},
         "--lever-arm: \"3,1\" is not X,Y,Z, three numbers of metres"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--lever-arm", "1,2,3,4"}, "is not X,Y,Z"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--lever-arm", "1,,3"}, "is not X,Y,Z"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--lever-arm", "1,x,3"}, "is not X,Y,Z"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--lever-arm", "NaN,0,0"}, "is not X,Y,Z"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--lever-arm", "80,60,1"},
         "\"80,60,1\" reaches further than 100 m"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--lever-arm"}, "--lever-arm needs X,Y,Z"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--tau-up", "-1"},
         "--tau-up must not be negative"},
        {{"--ins", "i", "--gps", "g", "--tau", "1", "--keep-ins-height=yes"}, "takes no value"},
        {{"--help=x"}, "--help takes no value"},
        {{"--version", "extra"}, "--version takes no other argument"},
        {{"--tau", "1", "-h"}, "-h takes no other argument"},
    };
    // An accepted list gives "", in which no expected text is found, so the case fails as it
    // should.
    for (const Case& c : cases) {
        std::string said = mistake(c.args);
        EXPECT_NE(said.find(c.says), std::string::npos) << "said: " << said;
    }
}

}  // namespace
}  // namespace tolvek
