#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "formats/readers.hpp"
#include "products/draped_output.hpp"
#include "report/accuracy/compare.hpp"
#include "report/accuracy/reference.hpp"
#include "report/accuracy/table.hpp"
#include "report/dialogue_file.hpp"
#include "report/geo.hpp"
#include "temp_dir.hpp"

namespace {

constexpr double kLat = 56.0;
constexpr double kLon = 9.0;

struct Error {
    double north, east, up;
};

// Where a hand-made run lies in time: the INS hour of its first record, the
// whole days its GPS times carry, and the seconds they run late, which the
// run's tshift takes out again.
struct Start {
    double hour = 10.0;
    int gps_days = 0;
    double gps_late_s = 0.0;
};

double hours_of(int k, const Start& start = {}) {
    return start.hour + k / 3600.0;
}

std::string track_line(int k, const Error& e, double alt_up, const Start& start) {
    const double m = tolvek::metres_per_degree;
    char line[200];
    std::snprintf(line, sizeof line, "%.10f %.10f %.10f %.4f 0 0 0 %.4f\n", hours_of(k, start),
                  kLat + e.north / m, kLon + e.east / (m * std::cos(tools::radians(kLat))),
                  100.0 + e.up, 100.0 + alt_up);
    return line;
}

std::string pos_line(double hours, double north, double height) {
    char line[100];
    std::snprintf(line, sizeof line, " %10.7f%12.7f%13.7f%9.2f%8.3f%8.3f%9.3f\r\n", hours,
                  kLat + north / tolvek::metres_per_degree, kLon, height, 1.0, 2.0, 3.0);
    return line;
}

// Five records one second apart; the window holds the first four.
accuracy::Inputs hand_made_run(const TempDir& tmp, bool alt_height, const Start& start = {}) {
    const Error ins[] = {{3, 4, 1}, {6, 8, -2}, {0, 0, 0}, {0, 0, 2}, {100, 0, 0}};
    const double gps_north[] = {1, -1, 1, -1, 50};
    std::string truth, ins_text, gps;
    for (int k = 0; k < 5; ++k) {
        truth += track_line(k, {0, 0, 0}, 0.0, start);
        ins_text += track_line(k, ins[k], 0.5, start);
        char line[100];
        std::snprintf(line, sizeof line, "%.4f %.10f %.10f 100\n",
                      start.hour * 3600.0 + start.gps_days * 86400.0 + start.gps_late_s + k,
                      kLat + gps_north[k] / tolvek::metres_per_degree, kLon);
        gps += line;
    }
    tmp.write("truth.txt", truth);
    tmp.write("ins.txt", ins_text);
    tmp.write("gps.txt", gps);
    // Draped: the first record is never draped; one line overflowed, one lies
    // after the end of the truth.
    tmp.write("tolvek.pos", pos_line(hours_of(1, start), 1.1112, 100.25) + std::string(70, '*') +
                                "\r\n" + pos_line(hours_of(2, start), 1.1112, 99.75) +
                                pos_line(hours_of(3, start), 1.1112, 100.25) +
                                pos_line(hours_of(9, start), 0, 100));
    accuracy::Inputs in;
    in.run = {"ins.txt",
              "gps.txt",
              hours_of(0, start),
              hours_of(0, start) + 0.001,
              start.gps_late_s / 3600.0,
              60.0,
              false,
              alt_height};
    in.reference_path = tmp.file("truth.txt");
    in.ins_path = tmp.file("ins.txt");
    in.gps_path = tmp.file("gps.txt");
    in.pos_path = tmp.file("tolvek.pos");
    return in;
}

TEST(Accuracy, ComputesRmsAndMaximaOfAHandMadeRun) {
    TempDir tmp;
    const auto s = accuracy::compare_tracks(hand_made_run(tmp, false));

    EXPECT_EQ(s.ins_in_window, 4);
    EXPECT_EQ(s.ins.errors.count(), 4);
    EXPECT_NEAR(s.ins.errors.north_rms(), std::sqrt((9.0 + 36.0) / 4.0), 1e-4);
    EXPECT_NEAR(s.ins.errors.east_rms(), std::sqrt((16.0 + 64.0) / 4.0), 1e-4);
    EXPECT_NEAR(s.ins.errors.horizontal_rms(), std::sqrt((25.0 + 100.0) / 4.0), 1e-4);
    EXPECT_NEAR(s.ins.errors.horizontal_max(), 10.0, 1e-4);
    EXPECT_NEAR(s.ins.errors.vertical_rms(), 1.5, 1e-4);
    EXPECT_NEAR(s.ins.errors.vertical_max(), 2.0, 1e-4);

    EXPECT_EQ(s.gps.errors.count(), 4);
    EXPECT_NEAR(s.gps.errors.horizontal_rms(), 1.0, 1e-4);
    EXPECT_NEAR(s.gps.jitter.rms(), 2.0, 1e-4);  // +1, -1, +1, -1 m
    EXPECT_EQ(s.gps.jitter.count(), 3);

    EXPECT_EQ(s.draped_records, 4);
    EXPECT_EQ(s.draped.errors.count(), 3);
    EXPECT_EQ(s.draped.outside, 1);
    EXPECT_NEAR(s.draped.errors.horizontal_rms(), 1.1112, 1e-4);
    EXPECT_NEAR(s.draped.errors.north_rms(), 1.1112, 1e-4);
    EXPECT_NEAR(s.draped.errors.east_rms(), 0.0, 1e-4);
    EXPECT_NEAR(s.draped.errors.vertical_rms(), 0.25, 1e-9);
    EXPECT_NEAR(s.draped.jitter.rms(), 0.0, 1e-4);
    EXPECT_EQ(s.pos_unreadable, 1);

    // On the same records: the GPS and INS records at 1, 2 and 3 s, where the
    // draped track has its records.
    EXPECT_EQ(s.on_gps.input.count(), 3);
    EXPECT_NEAR(s.on_gps.draped.value(), 1.1112, 1e-4);
    EXPECT_NEAR(s.on_gps.input_steps.value(), 2.0, 1e-4);
    EXPECT_NEAR(s.on_gps.draped_steps.value(), 0.0, 1e-4);
    EXPECT_EQ(s.on_ins.input.count(), 3);
    EXPECT_NEAR(s.on_ins.input.value(), std::sqrt(100.0 / 3.0), 1e-4);
}

TEST(Accuracy, AlternativeHeightIsScoredWhenTheDialogueSaysSo) {
    TempDir tmp;
    const auto s = accuracy::compare_tracks(hand_made_run(tmp, true));
    EXPECT_NEAR(s.ins.errors.vertical_rms(), 0.5, 1e-9);
    EXPECT_NEAR(s.ins.errors.vertical_max(), 0.5, 1e-9);
}

// tolvek takes the GPS day from the first record by truncation; a helper that
// rounded would move an afternoon flight's GPS a day back and score none of it.
// GPS times 2 s late (or 1.5 s early) with that tshift score the same four
// records; a shift left off the GPS side would score others (records 0 and
// 1 of the late times, 2 to 4 of the early ones, within the window's 3.6 s).
TEST(Accuracy, ScoresGpsAtAnyHourOfTheDay) {
    const Start starts[] = {{10.0, 0}, {13.5, 0},      {23.99, 0},      {13.5, 3},
                            {0.0, 7},  {10.0, 0, 2.0}, {10.0, 0, -1.5}, {13.5, 3, 2.0}};
    for (const auto& start : starts) {
        TempDir tmp;
        const auto s = accuracy::compare_tracks(hand_made_run(tmp, false, start));
        EXPECT_EQ(s.gps.errors.count(), 4) << start.hour << " h, day " << start.gps_days;
        EXPECT_NEAR(s.gps.errors.horizontal_rms(), 1.0, 1e-4) << start.hour;
    }
}

// The run as tolvek would read it from the same dialogue: a D exponent, long
// and dotted logicals.
TEST(Accuracy, TakesTheRunFromADialogueAsTolvekReadsIt) {
    TempDir tmp;
    auto in = hand_made_run(tmp, false);
    tmp.write("dialogue.txt", "ins.txt\ngps.txt\n10.0 10.001 0 6.0D1 .FALSE. ..T\n");
    in.run = tools::read_dialogue_file(tmp.file("dialogue.txt"));
    const auto s = accuracy::compare_tracks(in);
    EXPECT_NEAR(s.ins.errors.vertical_rms(), 0.5, 1e-9);  // the alternative height
    const auto table = accuracy::format_table(s, in);
    EXPECT_EQ(table.substr(0, table.find('\n')),
              "accuracy against the reference, window 10.0000 to 10.0010 h, tau 60 s, in metres");
}

// A reference at 1 Hz from 10 h with one record missing (k = 3): north grows by
// one metre per second, up by ten. In the four-value layout its times are GPS
// seconds three days on, with a time shift of 2 s.
std::string reference_text(accuracy::ReferenceLayout layout) {
    std::string text;
    for (int k : {0, 1, 2, 4, 5}) {
        const double lat = kLat + k / tolvek::metres_per_degree;
        char line[160];
        if (layout == accuracy::ReferenceLayout::ins)
            std::snprintf(line, sizeof line, "%.10f %.12f %.10f %.4f 0 0 0 0\n", hours_of(k), lat,
                          kLon, 10.0 * k);
        else
            std::snprintf(line, sizeof line, "%.4f, %.12f, %.10f, %.4f\n",
                          3 * 86400.0 + 36000.0 + 2.0 + k, lat, kLon, 10.0 * k);
        text += '\n';  // blank lines: the layout is that of the first line with values
        text += line;
    }
    return text;
}

TEST(Reference, InterpolatesWithinItsSpanAndLeavesOutTheRest) {
    using accuracy::Lookup;
    struct Case {
        double second;  // after 10 h
        Lookup result;
        double north, up;  // of the reference, when found
    };
    const Case cases[] = {
        {-0.5, Lookup::outside, 0, 0},    {0.0, Lookup::found, 0, 0},
        {0.25, Lookup::found, 0.25, 2.5}, {1.0, Lookup::found, 1, 10},
        {2.5, Lookup::in_gap, 0, 0},      {3.9, Lookup::in_gap, 0, 0},
        {4.0, Lookup::found, 4, 40},      {4.6, Lookup::found, 4.6, 46},
        {5.0, Lookup::found, 5, 50},      {5.01, Lookup::outside, 0, 0},
    };
    for (auto layout : {accuracy::ReferenceLayout::ins, accuracy::ReferenceLayout::four_values}) {
        TempDir tmp;
        tmp.write("reference.txt", reference_text(layout));
        ASSERT_EQ(accuracy::detect_layout(tmp.file("reference.txt")), layout);
        tools::Run run;
        run.tshift = 2.0 / 3600.0;
        accuracy::Reference reference(tmp.file("reference.txt"), layout, run, 1.5);
        for (const auto& c : cases) {
            accuracy::ReferencePoint p;
            const auto result = reference.at(hours_of(0) + c.second / 3600.0, p);
            EXPECT_EQ(result, c.result) << c.second;
            if (result != Lookup::found) continue;
            EXPECT_NEAR((p.lat - kLat) * tolvek::metres_per_degree, c.north, 1e-5) << c.second;
            EXPECT_NEAR(p.height, c.up, 1e-5) << c.second;
        }
    }
}

// A gap as long as --max-gap is bridged, a shorter limit leaves it out, in
// either layout: the times of the gap's ends are rounded as the file writes them.
TEST(Reference, WiderGapLimitBridgesTheMissingRecord) {
    const struct {
        double max_gap_s;
        accuracy::Lookup result;
    } cases[] = {{2.5, accuracy::Lookup::found},
                 {2.0, accuracy::Lookup::found},
                 {1.999, accuracy::Lookup::in_gap}};
    for (auto layout : {accuracy::ReferenceLayout::ins, accuracy::ReferenceLayout::four_values}) {
        TempDir tmp;
        tmp.write("reference.txt", reference_text(layout));
        tools::Run run;
        run.tshift = 2.0 / 3600.0;
        for (const auto& c : cases) {
            accuracy::Reference reference(tmp.file("reference.txt"), layout, run, c.max_gap_s);
            accuracy::ReferencePoint p;
            ASSERT_EQ(reference.at(hours_of(0) + 3.0 / 3600.0, p), c.result) << c.max_gap_s;
            if (c.result == accuracy::Lookup::found) {
                EXPECT_NEAR(p.height, 30.0, 1e-5);
            }
        }
    }
}

TEST(Reference, RefusesOtherLayoutsAndTimesThatGoBack) {
    TempDir tmp;
    tmp.write("five.txt", "36000 56 9 100 0\n");
    tmp.write("empty.txt", "\n  \n");
    EXPECT_THROW(accuracy::detect_layout(tmp.file("five.txt")), std::runtime_error);
    EXPECT_THROW(accuracy::detect_layout(tmp.file("empty.txt")), std::runtime_error);

    tmp.write("back.txt", "36002 56 9 100\n36001 56 9 100\n");
    accuracy::Reference back(tmp.file("back.txt"), accuracy::ReferenceLayout::four_values, {}, 1.5);
    accuracy::ReferencePoint p;
    EXPECT_THROW(back.at(10.001, p), std::runtime_error);

    // A track whose times go back cannot be scored in one pass over the reference.
    tmp.write("ahead.txt", "36000 56 9 100\n36010 56 9 100\n");
    accuracy::Reference ahead(tmp.file("ahead.txt"), accuracy::ReferenceLayout::four_values, {},
                              20.0);
    EXPECT_EQ(ahead.at(10.002, p), accuracy::Lookup::found);
    EXPECT_THROW(ahead.at(10.001, p), std::runtime_error);
}

// Ten minutes of draped records each 30 s, the north error the minute they lie
// in: the first and last minute of the window are scored apart from the middle.
TEST(Accuracy, ScoresTheWindowEdgesApartFromItsMiddle) {
    TempDir tmp;
    std::string reference, pos;
    for (int k = 0; k <= 600; ++k) reference += track_line(k, {0, 0, 0}, 0.0, {});
    for (int k = 0; k <= 600; k += 30)
        pos += pos_line(hours_of(k), k < 60 ? 3.0 : k > 540 ? 4.0 : 1.0, 100.0);
    tmp.write("reference.txt", reference);
    tmp.write("tolvek.pos", pos);
    accuracy::Inputs in;
    in.reference_path = tmp.file("reference.txt");
    in.pos_path = tmp.file("tolvek.pos");
    in.window_given = false;  // the draped file's span: 10 h to 10 h 10 min
    const auto s = accuracy::compare_tracks(in);
    EXPECT_EQ(s.t0, hours_of(0));
    EXPECT_NEAR(s.t1, hours_of(600), 1e-7);
    EXPECT_EQ(s.first_minute.errors.count(), 2);
    EXPECT_EQ(s.middle.errors.count(), 17);
    EXPECT_EQ(s.last_minute.errors.count(), 2);
    // Latitudes of the draped file carry seven decimals: 1 cm.
    EXPECT_NEAR(s.first_minute.errors.north_rms(), 3.0, 0.01);
    EXPECT_NEAR(s.middle.errors.north_rms(), 1.0, 0.01);
    EXPECT_NEAR(s.last_minute.errors.north_rms(), 4.0, 0.01);
    EXPECT_EQ(s.draped.errors.count(), 21);
}

TEST(PosLine, ReadsFixedColumnsAndStopsAtAsterisks) {
    using tolvek::formats::draped_values;
    double v[draped_values];
    ASSERT_EQ(tolvek::formats::read_draped_line(
                  " 10.0002778  56.0000100    9.0000000   100.25   1.000   2.000    3.000", v),
              draped_values);
    EXPECT_EQ(v[0], 10.0002778);
    EXPECT_EQ(v[1], 56.0000100);
    EXPECT_EQ(v[2], 9.0);
    EXPECT_EQ(v[3], 100.25);
    EXPECT_EQ(v[6], 3.0);
    // A height too wide for its field: the time, latitude and longitude only.
    EXPECT_EQ(tolvek::formats::read_draped_line(
                  " 10.0002778  56.0000100    9.0000000*********   1.000   2.000    3.000", v),
              3u);
    // A line of another length, or without the blank before the time.
    EXPECT_EQ(tolvek::formats::read_draped_line(" 10.0002778  56.0000100", v), 0u);
    EXPECT_EQ(tolvek::formats::read_draped_line(
                  "110.0002778  56.0000100    9.0000000   100.25   1.000   2.000    3.000", v),
              0u);
    ASSERT_EQ(tolvek::formats::read_draped_line(
                  "   .5000000   -.5000000     .0000000      .00    .000    .000     .000", v),
              draped_values);
    EXPECT_EQ(v[0], 0.5);
    EXPECT_EQ(v[1], -0.5);
}

TEST(SecondJitter, TakesOneRecordPerSecondAtAnyRate) {
    struct Case {
        double rate_hz, offset_s;
        long pairs;
    };
    // Ten seconds of records whose north error is the whole number of seconds
    // elapsed: each counted pair changes by exactly 1 m.
    const Case cases[] = {
        {1.0, 0.0, 10}, {50.0, 0.0, 10}, {3.0, 0.0, 10}, {5.0, 0.005, 10}, {0.5, 0.0, 0}};
    for (const auto& c : cases) {
        accuracy::SecondJitter jitter;
        for (int k = 0; k <= static_cast<int>(10 * c.rate_hz); ++k) {
            const double t = 36000.0 + c.offset_s + k / c.rate_hz;
            jitter.add(t, {std::floor(k / c.rate_hz + 1e-9), 0.0, 0.0});
        }
        EXPECT_EQ(jitter.count(), c.pairs) << c.rate_hz;
        if (c.pairs > 0) {
            EXPECT_NEAR(jitter.rms(), 1.0, 1e-12) << c.rate_hz;
        }
    }
}

// The draped track and one input on the same records: a draped record at the
// input record's time is taken as it is, the draped error between two records
// is interpolated, and neither a gap of the draped track nor one of the input
// gives a step.
TEST(SameRecords, InterpolatesTheDrapedErrorAtTheInputRecords) {
    // Draped north error t, east -t at second t, times as tolvek.pos writes
    // them (seven decimals of an hour); a draped gap from 3 to 6 s.
    accuracy::TimedErrors draped;
    for (int t : {0, 1, 2, 3, 6, 7})
        draped.push_back({std::round((10.0 + t / 3600.0) * 1e7) / 1e7, 1.0 * t, -1.0 * t});
    // Input north error +1 and -1 in turn; 4.5 s lies in the draped gap, 9 s
    // after the draped track, 6.5 s four seconds after the last record that counts.
    accuracy::TimedErrors input;
    const double seconds[] = {0.5, 1.0, 2.5, 4.5, 6.5, 9.0};
    for (int k = 0; k < 6; ++k)
        input.push_back({10.0 + seconds[k] / 3600.0, k % 2 == 0 ? 1.0 : -1.0, 0.0});

    const auto s = accuracy::on_input_records(draped, input);
    ASSERT_EQ(s.input.count(), 4);  // 0.5, 1, 2.5 and 6.5 s
    EXPECT_EQ(s.draped.count(), 4);
    EXPECT_NEAR(s.input.value(), 1.0, 1e-12);
    EXPECT_NEAR(s.draped.value(), std::sqrt(2.0 * (0.25 + 1.0 + 6.25 + 42.25) / 4.0), 1e-4);
    ASSERT_EQ(s.input_steps.count(), 2);  // 0.5 to 1 s and 1 to 2.5 s
    EXPECT_NEAR(s.input_steps.value(), 2.0, 1e-12);
    EXPECT_NEAR(s.draped_steps.value(), std::sqrt(2.0 * (0.25 + 2.25) / 2.0), 1e-4);
}

// Scores of a draped track and the inputs given, on the same records:
// `records` records of constant horizontal errors, steps of constant size.
struct Tracks {
    double draped, draped_step;
    double gps, gps_step;  // gps < 0: no GPS given
    double ins;            // < 0: no raw INS given
};

accuracy::Rms rms_of(double value, long count) {
    accuracy::Rms rms;
    for (long k = 0; k < count; ++k) rms.add(value * value);
    return rms;
}

accuracy::Scores scores_of(const Tracks& t, long draped_count = 99) {
    accuracy::Scores s;
    for (long k = 0; k < draped_count; ++k) s.draped.add(10.0 + k / 3600.0, {t.draped, 0.0, 0.0});
    s.draped_records = draped_count;
    if (t.gps >= 0.0)
        s.on_gps = {rms_of(t.draped, 100), rms_of(t.gps, 100), rms_of(t.draped_step, 99),
                    rms_of(t.gps_step, 99)};
    if (t.ins >= 0.0) {
        s.ins_in_window = 100;
        s.on_ins = {rms_of(t.draped, 99), rms_of(t.ins, 99), rms_of(0.01, 98), rms_of(0.01, 98)};
    }
    return s;
}

// The verdict: none without an input to judge against; a pass only when the
// draped track beats GPS and the raw INS on their records and is smoother
// than GPS; each failed rule one warning naming the rule and its two numbers.
TEST(Verdict, JudgesTheDrapedTrackAgainstBothInputs) {
    enum Outcome { none, pass, fail };
    struct Case {
        const char* name;
        Tracks tracks;
        Outcome outcome;
        const char* line;  // in the warning, or in the summary
    };
    const Case cases[] = {
        {"no input given",
         {2.37, 0.1, -1, 0, -1},
         none,
         "draped horizontal RMS 2.370 m; no verdict"},
        // An urban drive: better than both inputs though far from the truth.
        {"better than both", {21.8, 0.2, 31.4, 15.0, 30.4}, pass, "OK: draped on 100 GPS records"},
        {"GPS only", {0.5, 0.01, 1.0, 2.0, -1}, pass, "OK: draped on 100 GPS records"},
        {"raw INS only", {0.5, 0.01, -1, 0, 100.0}, pass, "OK: draped on 99 raw INS records"},
        {"worse than GPS",
         {2.37, 0.01, 1.5, 0.2, 220.0},
         fail,
         "WARNING: draped horizontal RMS 2.370 m is not below GPS's 1.500 m (on 100 GPS records)"},
        {"as good as GPS",
         {1.5, 0.01, 1.5, 0.2, 220.0},
         fail,
         "1.500 m is not below GPS's 1.500 m"},
        {"noisier than GPS",
         {0.5, 0.6, 1.0, 1.0, 220.0},
         fail,
         "WARNING: draped record-to-record change 0.600 m is not below half of GPS's 1.000 m"},
        {"half as noisy", {0.5, 0.5, 1.0, 1.0, 220.0}, fail, "change 0.500 m is not below half"},
        {"worse than the raw INS",
         {1.0, 0.01, 1.5, 0.2, 0.8},
         fail,
         "horizontal RMS 1.000 m is not below the raw INS's 0.800 m (on 99 raw INS records)"},
    };
    for (const auto& c : cases) {
        const auto v = accuracy::judge(scores_of(c.tracks));
        EXPECT_EQ(v.judged, c.outcome != none) << c.name;
        if (c.outcome == fail) {
            ASSERT_EQ(v.warnings.size(), 1u) << c.name;
            EXPECT_NE(v.warnings[0].find(c.line), std::string::npos) << v.warnings[0];
            continue;
        }
        EXPECT_TRUE(v.ok()) << c.name;
        EXPECT_EQ(v.summary.rfind(c.line, 0), 0u) << v.summary;
        if (c.outcome == none) {
            EXPECT_EQ(v.summary.find("OK"), std::string::npos) << v.summary;
        }
    }
}

// Faults of the draped file itself are warnings whatever the inputs.
TEST(Verdict, WarnsOfMissingDrapedRecords) {
    const Tracks good = {0.5, 0.01, 1.0, 1.0, 220.0};
    const struct {
        long draped_count;
        const char* warning;
    } cases[] = {{90, "WARNING: 9 INS records of the window are not in the draped file"},
                 {0, "WARNING: no draped record could be compared with the reference"}};
    for (const auto& c : cases) {
        const auto v = accuracy::judge(scores_of(good, c.draped_count));
        ASSERT_FALSE(v.warnings.empty()) << c.warning;
        EXPECT_EQ(v.warnings[0], c.warning);
    }
}

TEST(Verdict, OkLineStatesTheRulesWithTheirNumbers) {
    EXPECT_EQ(accuracy::judge(scores_of({0.5, 0.0, 1.0, 2.0, 100.0})).summary,
              "OK: draped on 100 GPS records: horizontal RMS 0.500 m below GPS's 1.000 m, "
              "record-to-record change 0.000 m below half of GPS's 2.000 m; on 99 raw INS "
              "records: horizontal RMS 0.500 m below the raw INS's 100.000 m");
    EXPECT_EQ(accuracy::judge(scores_of({0.25, 0.0, -1, 0, -1})).summary,
              "draped horizontal RMS 0.250 m; no verdict: no raw INS or GPS record to judge it "
              "against (give --ins and --gps)");
}

TEST(Verdict, TableShowsEveryTrackAndTheWindowParts) {
    accuracy::Inputs in;
    in.run = {"ins.txt", "gps.txt", 10.0, 11.0, 0.0, 60.0, false, false};
    in.ins_path = "ins.txt";
    in.gps_path = "gps.txt";
    auto s = scores_of({1.0, 0.01, 1.0, 1.0, 100.0});
    s.ins.add(10.0, {100.0, 0.0, 0.0});
    s.t0 = 10.0;
    s.t1 = 11.0;
    s.draped.outside = 2;
    const auto table = accuracy::format_table(s, in);
    for (const char* row : {"\nraw INS ", "\nGPS ", "\ndraped ", "\n  first minute ", "\n  middle ",
                            "\n  last minute "})
        EXPECT_NE(table.find(row), std::string::npos) << row;
    EXPECT_NE(table.find("tau 60 s"), std::string::npos);
    EXPECT_NE(table.find("  100.000"), std::string::npos);  // the INS error
    EXPECT_NE(table.find("left out: draped 2 records outside the reference's span, 0 in its "
                         "gaps over 1.5 s\n"),
              std::string::npos)
        << table;
    // Rows of nothing scored show dashes, not zeros.
    EXPECT_NE(table.find("\n  middle             0         -"), std::string::npos) << table;
}

}  // namespace
