/*
 * Tests the plotting code for tolvek's difference and draped-track files. Helpers build text in
 * the files' fixed columns and write it to a temporary directory. The readers under test
 * (read_dif, read_plan) parse it back into time series. Those series go into a PlotContent or plan
 * and are rendered to SVG. well_formed then checks that tags nest and counts the elements, so the
 * tests can count panels, paths and outage marks. Separate tests cover tick choice, path thinning,
 * outage and gap finding, and the track thinner, each fed hand-made series with known answers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "products/dif_file.hpp"
#include "report/plot/dif_file.hpp"
#include "report/plot/gaps.hpp"
#include "report/plot/labels.hpp"
#include "report/plot/outages.hpp"
#include "report/plot/path_data.hpp"
#include "report/plot/plan_data.hpp"
#include "report/plot/plan_svg.hpp"
#include "report/plot/plan_track.hpp"
#include "report/plot/removed.hpp"
#include "report/plot/svg_plot.hpp"
#include "report/plot/ticks.hpp"
#include "temp_dir.hpp"
#include "tolvek/fields.hpp"

namespace {

// Checks that every element is closed in order, and counts elements by name.
// Markup that does not start with a name (a declaration, a comment) is passed over.
bool well_formed(const std::string& xml, std::map<std::string, int>& counts) {
    // Stack of element names still open; each closing tag must match the last name pushed.
    std::vector<std::string> open;
    for (auto lt = xml.find('<'); lt != std::string::npos; lt = xml.find('<', lt + 1)) {
        const auto gt = xml.find('>', lt);
        if (gt == std::string::npos) return false;
        // For a closing tag the name starts after "</", otherwise after "<".
        const bool closing = xml[lt + 1] == '/';
        const auto first = lt + (closing ? 2 : 1);
        auto last = first;
        while (last < gt && std::isalpha(static_cast<unsigned char>(xml[last]))) ++last;
        // The name ends at the first non-letter, so "<svg xmlns=..." gives "svg". "<?xml" or
        // "<!--" gives an empty name and is skipped.
        if (last == first) continue;
        const std::string name = xml.substr(first, last - first);
        if (closing) {
            if (open.empty() || open.back() != name) return false;
            open.pop_back();
            continue;
        }
        ++counts[name];
        // A self-closing element such as <path .../> is counted but never pushed, since no closing
        // tag follows.
        if (xml[gt - 1] != '/') open.push_back(name);
    }
    // A raw "&&" also fails the check, because text escaped for XML would show "&amp;&amp;".
    return open.empty() && xml.find("&&") == std::string::npos;
}

// One line of tolvek.dif as tolvek writes it.
std::string dif_line(double hours, double north, double east, double up) {
    // Widths 11 + 12 + 12 + 12 make the 47 columns the reader expects. For example, 10.0 h with 7
    // decimals is " 10.0000000", 11 characters.
    return tolvek::field_text(hours, 11, 7) + tolvek::field_text(north, 12, 3) +
           tolvek::field_text(east, 12, 3) + tolvek::field_text(up, 12, 3) + "\r\n";
}

// `count` seconds of differences from `start` hours; the north one is f(second).
template <class F>
std::string dif_text(double start, int count, F north) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += dif_line(start + i * (1.0 / 3600.0), north(i), 2.0 * i, -1.0);
    return text;
}

std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    // The search resumes one character past each match, so overlapping matches are counted too.
    for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

TEST(Plot, DrawsThreePanelsFromATinyDifFile) {
    TempDir tmp;
    // The third line's north field is asterisks. read_dif gives NaN for it but still reads that
    // line's time, east and up.
    tmp.write("tolvek.dif",
              " 10.0000000       1.250      -2.500       0.100\r\n"
              " 10.0002778       1.300      -2.400       0.200\r\n"
              " 10.0005556************      -2.300       0.300\r\n"
              " 10.0008333       1.400      -2.200       0.400\r\n");
    const auto dif = tolvek::read_dif(tmp.file("tolvek.dif"));
    ASSERT_EQ(dif.time.size(), 4u);
    EXPECT_TRUE(std::isnan(dif.north[2]));
    EXPECT_EQ(dif.east[2], -2.3);

    plot::PlotContent content;
    // The assertion below expects both the control byte and the invalid byte to come out as '?',
    // and the markup characters to come out escaped.
    content.title = "a & b <test>\x01\xff";  // a control byte and one that is not UTF-8
    content.curves = {{&dif, "smoothed (tau = 60 s)"}, {&dif, "raw"}};
    // An outage in hours, from the second record's time to the third's.
    content.outages = {{10.0002778, 10.0005556}};
    const auto svg = plot::render_svg(content);

    std::map<std::string, int> counts;
    ASSERT_TRUE(well_formed(svg, counts)) << svg;
    // rfind from position 0 tests that the output starts with the svg element.
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_EQ(counts["svg"], 1);
    EXPECT_NE(svg.find("a &amp; b &lt;test&gt;??"
                       "</text>"),
              std::string::npos);
    for (const char* text : {"north (m)", "east (m)", "up (m)", "time (decimal hours)",
                             "smoothed (tau = 60 s)", "GPS outage"})
        EXPECT_NE(svg.find(text), std::string::npos) << text;
    EXPECT_EQ(counts["path"], 6);  // two curves in each of three panels
    std::size_t panels = 0;
    // Each panel carries class="panel" once, so counting that attribute counts panels.
    for (auto p = svg.find("class=\"panel\""); p != std::string::npos;
         p = svg.find("class=\"panel\"", p + 1))
        ++panels;
    EXPECT_EQ(panels, 3u);
}

TEST(Labels, NameEachRunByItsFolderUnlessTheFoldersCoincide) {
    // A relative path with no folder of its own is labelled by the current directory's name.
    const auto here = std::filesystem::current_path().filename().string();
    struct Case {
        std::vector<std::string> paths;
        std::vector<std::string> expected;
    };
    // A label keeps the last folder and the file name. When two paths share that folder's name
    // (both "run"), the full paths are kept. "run1/../run2" resolves to run2.
    const std::vector<Case> cases = {
        {{"/data/run1/tolvek.dif", "/data/run2/tolvek.dif"},
         {"run1/tolvek.dif", "run2/tolvek.dif"}},
        {{"tolvek.dif", "raw/tolvek.dif"}, {here + "/tolvek.dif", "raw/tolvek.dif"}},
        {{"/a/run/tolvek.dif", "/b/run/tolvek.dif"}, {"/a/run/tolvek.dif", "/b/run/tolvek.dif"}},
        {{"/data/run1/../run2/tolvek.dif"}, {"run2/tolvek.dif"}},
    };
    for (const auto& c : cases) EXPECT_EQ(plot::folder_labels(c.paths), c.expected);
}

TEST(DifFile, RefusesAnythingButADifferenceFileNamingFileAndLine) {
    const std::string dif = dif_text(10.0, 3, [](int) { return 1.0; });
    struct Case {
        const char* name;
        std::string text;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {"draped track",
         " 10.0000000  56.0000000    9.0000000   100.00   1.000   2.000  300.000\r\n",
         "line 1 is 70 characters long"},
        {"INS track", "10.0 56.0 9.0 100.0 1.0 2.0 300.0 100.0\n", "line 1 is 39 characters long"},
        {"empty", "", "it holds no line"},
        {"free-form values in the columns", dif + "10.0008333,1.0,2.0,3.0" + std::string(25, ' '),
         "line 4 has no time of 7 decimals"},
        {"a second left out", dif + dif_line(10.0 + 4.0 / 3600.0, 1.0, 1.0, 1.0),
         "line 4 is not one second after the line before"},
        {"a value of other decimals", dif + " 10.0008333      1.2500      -2.500       0.100\n",
         "line 4 has a field that is no difference of 3 decimals"},
    };
    TempDir tmp;
    for (const auto& c : cases) {
        tmp.write("input", c.text);
        try {
            tolvek::read_dif(tmp.file("input"));
            ADD_FAILURE() << c.name << " was read";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind(tmp.file("input") + ": not a difference file: ", 0), 0u)
                << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << c.name << ": " << message;
            EXPECT_NE(message.find("expected tolvek.dif lines of 47 columns"), std::string::npos);
            EXPECT_EQ(message.find('\n'), std::string::npos);
        }
    }
}

TEST(Removed, IsRawMinusSmoothedAtTheSameSecond) {
    // The raw run starts two seconds earlier and ends earlier than the smoothed one.
    const auto raw = [](int i) { return 10.0 + 0.5 * i; };
    TempDir tmp;
    tmp.write("raw.dif", dif_text(10.0, 8, raw));
    // Smoothed second j is raw second j + 2, with north 11 + j and east 2j. So at raw second 5,
    // east is 10 - 6.
    tmp.write("smooth.dif", dif_text(10.0 + 2.0 / 3600.0, 10, [](int i) { return 11.0 + i; }));
    const auto r = tolvek::read_dif(tmp.file("raw.dif"));
    const auto s = tolvek::read_dif(tmp.file("smooth.dif"));
    const auto removed = plot::removed_by_smoothing(r, s);
    ASSERT_EQ(removed.time.size(), 6u);  // raw seconds 2 to 7
    EXPECT_DOUBLE_EQ(removed.time[0], s.time[0]);
    // Raw second 5 is smoothed second 3: 12.5 - 14.0 north, 10 - 6 east, 0 up.
    EXPECT_NEAR(removed.north[3], -1.5, 1e-12);
    EXPECT_NEAR(removed.east[3], 4.0, 1e-12);
    EXPECT_EQ(removed.up[3], 0.0);

    plot::PlotContent content;
    content.curves = {{&s, "smoothed"}, {&r, "raw"}};
    // Setting removed adds a fourth panel, whose three paths account for the "+ 3" in the path
    // count below.
    content.removed = &removed;
    const auto svg = plot::render_svg(content);
    std::map<std::string, int> counts;
    ASSERT_TRUE(well_formed(svg, counts));
    EXPECT_EQ(occurrences(svg, "class=\"panel\""), 4u);
    EXPECT_NE(svg.find("removed by smoothing (m)"), std::string::npos);
    EXPECT_EQ(counts["path"], 2 * 3 + 3);

    // later.dif starts at 11 h and shares no second with the smoothed run, so there is nothing to
    // subtract and the call throws.
    tmp.write("later.dif", dif_text(11.0, 3, raw));
    EXPECT_THROW(plot::removed_by_smoothing(tolvek::read_dif(tmp.file("later.dif")), s),
                 std::runtime_error);
}

TEST(Ticks, ClockTicksFallOnWholeClockSteps) {
    struct Case {
        double low, high;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {10.0, 11.0, {"10:00", "10:10", "10:20", "10:30", "10:40", "10:50", "11:00"}},
        {23.9, 24.1, {"23:54", "23:56", "23:58", "24:00", "24:02", "24:04", "24:06"}},
        {10.0,
         10.0 + 25.0 / 3600.0,
         {"10:00:00", "10:00:05", "10:00:10", "10:00:15", "10:00:20", "10:00:25"}},
        // One-minute ticks need no seconds.
        {10.0, 10.0 + 5.0 / 60.0, {"10:00", "10:01", "10:02", "10:03", "10:04", "10:05"}},
    };
    for (const auto& c : cases) {
        const auto t = plot::time_ticks(c.low, c.high, 6, true);
        EXPECT_EQ(t.labels, c.expected) << c.low;
        // No tick may fall below the range's start, beyond a rounding margin of 1e-12 h.
        for (std::size_t k = 0; k < t.hours.size(); ++k) EXPECT_GE(t.hours[k], c.low - 1e-12);
    }
    tolvek::Differences s;
    // One hour at 1 Hz from 10 h, so a 10:30 tick must appear once clock labels are asked for.
    for (int i = 0; i <= 3600; ++i) {
        s.time.push_back(10.0 + i / 3600.0);
        for (auto* v : {&s.north, &s.east, &s.up}) v->push_back(std::sin(i * 0.01));
    }
    plot::PlotContent content;
    content.curves = {{&s, "a"}};
    content.clock = true;
    const auto svg = plot::render_svg(content);
    EXPECT_NE(svg.find(">10:30</text>"), std::string::npos);
    // With clock set, the time axis is titled in hh:mm and the decimal-hours title is absent.
    EXPECT_NE(svg.find("time (hh:mm)"), std::string::npos);
    EXPECT_EQ(svg.find("decimal hours"), std::string::npos);
}

TEST(Plot, MissingValuesBreakTheLineAndDenseDataIsThinned) {
    tolvek::Differences s;
    for (int i = 0; i < 10000; ++i) {
        s.time.push_back(i);
        // The NaN at sample 5000 must split the path, and the 50 m spike at 1234 must survive
        // thinning.
        s.north.push_back(i == 5000 ? NAN : std::sin(i * 0.01) + (i == 1234 ? 50.0 : 0.0));
    }
    const plot::Scale x{0.0, 9999.0, 0.0, 100.0};
    const plot::Scale y{-2.0, 60.0, 100.0, 0.0};
    const auto d = plot::path_data(s, 0, x, y);
    // Two "M" commands mean the NaN ended one subpath and started another.
    EXPECT_EQ(std::count(d.begin(), d.end(), 'M'), 2);
    // 10000 samples come out as at most 408 line segments.
    EXPECT_LE(std::count(d.begin(), d.end(), 'L'), 4 * 102);
    // The spike survives the thinning.
    char spike[40];
    // The spike's point, formatted with one decimal as the path writes it, must appear as a
    // line-to.
    std::snprintf(spike, sizeof spike, "L%.1f %.1f", x(1234.0), y(s.north[1234]));
    EXPECT_NE(d.find(spike), std::string::npos) << spike;
}

TEST(Ticks, AreRoundNumbersCoveringTheRange) {
    struct Case {
        double low, high;
        int about;
        std::vector<double> expected;
        int decimals;
    };
    const std::vector<Case> cases = {
        {0.0, 1.0, 5, {0.0, 0.2, 0.4, 0.6, 0.8, 1.0}, 1},
        {10.0, 11.0, 8, {10.0, 10.1, 10.2, 10.3, 10.4, 10.5, 10.6, 10.7, 10.8, 10.9, 11.0}, 1},
        {-37.0, 412.0, 5, {0.0, 100.0, 200.0, 300.0, 400.0}, 0},
        {-0.013, 0.012, 5, {-0.01, -0.005, 0.0, 0.005, 0.01}, 3},
        {0.0, 9.0, 5, {0.0, 2.0, 4.0, 6.0, 8.0}, 0},  // 1.8 a tick: steps of 2
    };
    for (const auto& c : cases) {
        const auto t = plot::nice_ticks(c.low, c.high, c.about);
        ASSERT_EQ(t.values.size(), c.expected.size()) << c.low << " " << c.high;
        for (std::size_t i = 0; i < t.values.size(); ++i)
            EXPECT_NEAR(t.values[i], c.expected[i], 1e-12);
        EXPECT_EQ(t.decimals, c.decimals);
    }
    // A value that rounds to zero prints as "0.0", never "-0.0".
    EXPECT_EQ(plot::tick_label(-1e-17, 1), "0.0");
}

TEST(Outages, AreTheSecondsOfTheSpanWithoutAGpsRecord) {
    struct Case {
        const char* name;
        std::vector<double> seconds;  // of the GPS records, from 10 h
        std::vector<std::int64_t> missing;
        std::vector<double> starts, ends;  // seconds from 10 h
    };
    // The span covers seconds 0 to 100 inclusive, 101 in all, which is the count when nothing
    // falls in it.
    const double span = 100.0;  // s
    std::vector<double> every;
    for (int t = 0; t <= 100; ++t) every.push_back(t);
    std::vector<double> but_last(every.begin(), every.end() - 1);
    std::vector<double> holed;  // 2 Hz records, 29.6 s then 40.1 s: 31 s to 39 s missing
    for (double t = 0.1; t <= 100.0; t += 0.5)
        if (t < 30.0 || t >= 40.0) holed.push_back(t);
    // A record counts for its nearest whole second (29.6 s counts as 30 s). An outage runs from
    // the last covered second, or the span's start, to the next covered one, or the span's end. In
    // "late start", seconds 0–4, 8–97 and 99–100 are missing: 5, 90 and 2.
    const std::vector<Case> cases = {
        {"complete", every, {}, {}, {}},
        {"nine seconds out at 2 Hz", holed, {9}, {30.0}, {40.0}},
        {"late start and early end",
         {5.2, 6.0, 7.0, 98.4},
         {5, 90, 2},
         {0.0, 7.0, 98.0},
         {5.0, 98.0, 100.0}},
        {"nothing in the span", {-50.0, 150.0}, {101}, {0.0}, {100.0}},
        {"the last second out", but_last, {1}, {99.0}, {100.0}},
    };
    for (const auto& c : cases) {
        // The finder takes the span in hours; times outside it, as in "nothing in the span", cover
        // no second.
        plot::OutageFinder finder(10.0, 10.0 + span / 3600.0);
        for (double t : c.seconds) finder.add(10.0 + t / 3600.0);
        const auto outages = finder.finish();
        ASSERT_EQ(outages.size(), c.missing.size()) << c.name;
        for (std::size_t k = 0; k < outages.size(); ++k) {
            EXPECT_EQ(outages[k].missing, c.missing[k]) << c.name;
            EXPECT_NEAR((outages[k].start - 10.0) * 3600.0, c.starts[k], 1e-6) << c.name;
            EXPECT_NEAR((outages[k].end - 10.0) * 3600.0, c.ends[k], 1e-6) << c.name;
        }
    }
}

TEST(TrackThinner, HoldsALongTrackInFewPointsKeepingItsEndsAndLifts) {
    // The thinner is asked to keep about 1000 points of a million.
    plot::TrackThinner thinner(1000);
    const int count = 1000000;
    for (int i = 0; i < count; ++i)  // 200 Hz at 60 m/s eastwards, a lift half-way
        thinner.add({10.0 + i / 720000.0, 56.0, 9.0 + 0.3 * i / 111120.0 / 0.559, i == count / 2});
    const double tolerance = thinner.tolerance();
    const auto kept = thinner.finish();
    EXPECT_LE(kept.size(), 1000u);
    EXPECT_GE(kept.size(), 100u);
    EXPECT_EQ(kept.front().hours, 10.0);
    EXPECT_EQ(kept.back().hours, 10.0 + (count - 1) / 720000.0);
    // The lifted point is kept, and so is the sample just before it, so the break in the track
    // falls at the right place.
    const auto lift =
        std::find_if(kept.begin(), kept.end(), [](const auto& p) { return p.lifted; });
    ASSERT_NE(lift, kept.end());
    EXPECT_EQ(lift->hours, 10.0 + (count / 2) / 720000.0);
    EXPECT_EQ((lift - 1)->hours, 10.0 + (count / 2 - 1) / 720000.0);
    // Each coarsening keeps points of the one before: kept points lie less than
    // twice the tolerance apart (the tolerance, plus half of it, plus...).
    double widest = 0.0;
    for (std::size_t k = 1; k < kept.size(); ++k)
        widest = std::max(widest, (kept[k].lon - kept[k - 1].lon) * 111120.0 * 0.559);
    EXPECT_LT(widest, 2.0 * tolerance);
    EXPECT_GT(widest, tolerance);
}

// A draped line of tolvek.pos.
std::string pos_line(double hours, double lat, double lon) {
    // Widths 1 + 10 + 12 + 13 + 9 + 8 + 8 + 9 give the 70-character line that the difference-file
    // reader names when refusing a draped track.
    return " " + tolvek::field_text(hours, 10, 7) + tolvek::field_text(lat, 12, 7) +
           tolvek::field_text(lon, 13, 7) + tolvek::field_text(100.0, 9, 2) +
           tolvek::field_text(1.0, 8, 3) + tolvek::field_text(2.0, 8, 3) +
           tolvek::field_text(300.0, 9, 3) + "\r\n";
}

TEST(Plan, DrawsTheTrackAroundTheFirstGpsPositionAndMarksAnOutage) {
    // Ten minutes northwards from 10 h at 10 Hz, 100 m a minute; GPS at 1 Hz
    // from 5 s on (tshift 5 s: its stamps run 5 s ahead), out from 60 s to 119 s.
    TempDir tmp;
    std::string pos, gps;
    // 6001 records at 10 Hz (36000 an hour) over 600 s. Each step is 1 m north, 100 m a minute.
    for (int i = 0; i <= 6000; ++i)
        pos += pos_line(10.0 + i / 36000.0, 56.0 + i * (10.0 / 60.0 / 111120.0), 9.0);
    // GPS stamps are seconds of the day, 5 s ahead of the track. The records run from 5 s to 600
    // s, without 60–119 s: 600 - 5 + 1 - 60 = 536.
    for (int t = 5; t <= 600; ++t)
        if (t < 60 || t >= 120)
            gps += std::to_string(36000 + t + 5) + " " +
                   tolvek::number_text(56.0 + t * (100.0 / 60.0 / 111120.0), 9) + " 9.0 100.0\n";
    tmp.write("tolvek.pos", pos);
    tmp.write("gps.txt", gps);
    tmp.write("dialogue.txt", "ins.txt\ngps.txt\n10 10.2 5 60 F F\n");

    const auto plan = plot::read_plan(tmp.file("tolvek.pos"), tmp.file("dialogue.txt"));
    EXPECT_EQ(plan.track_records, 6001);
    EXPECT_EQ(plan.gps_records, 600 - 5 + 1 - 60);
    // The reference is the first GPS position, at 5 s, which is 5 × 100 / 60 m north of 56°.
    EXPECT_NEAR((plan.ref_lat - 56.0) * 111120.0, 5.0 * 100.0 / 60.0, 1e-6);
    ASSERT_EQ(plan.outages.size(), 2u);  // the first five seconds, then the minute
    EXPECT_EQ(plan.outages[0].missing, 5);
    EXPECT_EQ(plan.outages[1].missing, 60);

    const auto svg = plot::render_plan(plan, "plan");
    std::map<std::string, int> counts;
    ASSERT_TRUE(well_formed(svg, counts)) << svg.substr(0, 2000);
    EXPECT_EQ(occurrences(svg, "class=\"track\""), 1u);
    EXPECT_EQ(occurrences(svg, "class=\"outage\""), 2u);
    // The last record before the outage is at 59 s and the next at 120 s, so seconds 60 to 119, 60
    // in all, are missing.
    EXPECT_NE(svg.find("<title>GPS outage 10:00:59 to 10:02:00, 60 s without GPS</title>"),
              std::string::npos);
    EXPECT_NE(svg.find("draped track (6001 records)"), std::string::npos);
    EXPECT_NE(svg.find("north (m)"), std::string::npos);
    // Staying under this size shows that the 6001-record track is thinned before drawing.
    EXPECT_LT(svg.size(), 200000u);

    // A 47-column difference line is not a 70-column draped line, so read_plan must refuse it.
    tmp.write("tolvek.dif", dif_text(10.0, 3, [](int) { return 1.0; }));
    try {
        plot::read_plan(tmp.file("tolvek.dif"), tmp.file("dialogue.txt"));
        ADD_FAILURE() << "a difference file was read as a draped track";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "tolvek.dif: not a draped track file: line 1 is 47 characters long"),
                  std::string::npos)
            << e.what();
    }
}

TEST(Gaps, FindsOutagesWhateverTheGpsRate) {
    // A series at the given rate from 10 h over 600 s, with no records from `from` up to `to`.
    auto series = [](double rate, double from, double to) {
        std::vector<double> hours;
        for (double t = 0.0; t <= 600.0; t += 1.0 / rate)
            if (t < from || t >= to) hours.push_back(10.0 + t / 3600.0);
        return hours;
    };
    const auto one_hz = plot::find_gaps(series(1.0, 100.0, 160.0));
    ASSERT_EQ(one_hz.size(), 1u);
    // At 1 Hz the gap runs from the last record, at 99 s, to the first after it, at 160 s.
    EXPECT_NEAR(one_hz[0].start, 10.0 + 99.0 / 3600.0, 1e-9);
    EXPECT_NEAR(one_hz[0].end, 10.0 + 160.0 / 3600.0, 1e-9);
    // An even 2 s spacing is the usual spacing for that series, so no gap is found.
    EXPECT_TRUE(plot::find_gaps(series(0.5, 0.0, 0.0)).empty());  // a 2 s spacing is no outage
    // At 10 Hz, a 2 s hole is twenty usual spacings and counts as one outage.
    EXPECT_EQ(plot::find_gaps(series(10.0, 300.0, 302.0)).size(), 1u);
}

// A spacing of exactly 1.5 times the usual one is no outage, a longer one is.
// Times on multiples of 2^-12 h are exact, so the threshold is met exactly.
TEST(Gaps, ASpacingExactlyAtTheThresholdIsNoOutage) {
    const double step = std::ldexp(1.0, -11);  // h, 1.76 s
    for (const double jump : {1.5, 2.0}) {
        std::vector<double> hours;
        for (int k = 0; k < 10; ++k) hours.push_back(10.0 + k * step);
        // The first new time lies `jump` steps after the tenth, and later ones follow one step
        // apart. So the one wide spacing is `jump` times the usual step.
        for (int k = 0; k < 10; ++k) hours.push_back(hours[9] + (jump + k) * step);
        EXPECT_EQ(plot::find_gaps(hours).size(), jump > 1.5 ? 1u : 0u) << jump;
    }
}

// What tolvek's writer puts in tolvek.dif, the plot reads back: the layout
// of the lines is the library's, shared by both.
TEST(DifFile, ReadsWhatTolvekWrites) {
    TempDir tmp;
    tolvek::Differences d;
    for (int k = 0; k < 3; ++k) {
        // A time of 36002 s must read back as 10.0005556 h.
        d.time.push_back(36000.0 + k);  // s of the day
        d.north.push_back(1.25 * k);
        d.east.push_back(-0.5);
        d.up.push_back(k == 1 ? 1e12 : 0.0625);  // too wide: asterisks
    }
    tolvek::OutputFile out(tmp.file("tolvek.dif"));
    out.open({});
    tolvek::write_dif_file(d, out);
    out.finish();
    const auto series = tolvek::read_dif(tmp.file("tolvek.dif"));
    ASSERT_EQ(series.time.size(), 3u);
    // Times are written with 7 decimals, so the read value lies within half a unit of the last
    // decimal.
    EXPECT_NEAR(series.time[2], 10.0 + 2.0 / 3600.0, 0.5e-7);
    EXPECT_EQ(series.north[2], 2.5);
    EXPECT_EQ(series.east[0], -0.5);
    EXPECT_TRUE(std::isnan(series.up[1]));
    EXPECT_EQ(series.up[2], 0.062);  // three decimals, ties to even
}

}  // namespace
