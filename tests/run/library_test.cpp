// The library's calls against the command line's stored results.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "../tools/temp_dir.hpp"
#include "tolvek/tolvek.hpp"

namespace tolvek {
namespace {

// Joins SCENARIO_DIR, the scenario's name and a file inside it; for example, scenario("gps_gaps",
// "input/ins.dat") gives SCENARIO_DIR + "/gps_gaps/input/ins.dat".
std::string scenario(const std::string& name, const std::string& file) {
    return std::string(SCENARIO_DIR) + "/" + name + "/" + file;
}

// One stored run: its folder name under SCENARIO_DIR, the options passed to drape, and whether the
// GPS file is read as Format::numbered instead of with ReadOptions' default format.
struct Scenario {
    const char* name;
    DrapeOptions options;
    bool numbered;  // the GPS file's numbered layout
};

// Seconds of the day of decimal hours, as a caller converts them.
Window hours(double t0, double t1) {
    // For example, hours(14.0, 14.033333333) gives a window from 50400 s to about 50520 s, which
    // is two minutes.
    return {t0 * 3600.0, t1 * 3600.0};
}

// Dialogue runs of the end-to-end scenarios, their values given as options.
const Scenario scenarios[] = {
    {"tau_positive", {hours(14.0, 14.033333333), {}, 5.0, 0.0, 0.0, false}, false},
    {"gps_gaps", {hours(9.5, 9.5166667), {}, 3.0, 0.0, 0.0, false}, false},
    {"gps_header_days_tshift", {hours(23.99, 24.01), {}, 20.0, 15.0, 0.0, true}, true},
};

// The progress lines as the dialogue prints them, without its banner.
std::string progress_of(const std::string& stdout_text) {
    // Drops everything up to and including the first newline, which is the banner's line; with no
    // newline, find gives npos, npos + 1 wraps to 0, and the whole text is kept.
    return stdout_text.substr(stdout_text.find('\n') + 1);
}

// For each scenario, reads both inputs and drapes them while collecting progress messages, writes
// the outputs into a temporary folder, compares both files byte for byte with the stored ones, and
// then compares progress with the stored stdout.
TEST(Library, DrapesFilesAsTheCommandLineDoes) {
    for (const Scenario& s : scenarios) {
        // All three scenarios run inside one test, so the trace tags each failure with the
        // scenario's name.
        SCOPED_TRACE(s.name);
        ReadOptions gps_reading;
        // Only the numbered scenario overrides the GPS format; the others read with ReadOptions'
        // default.
        if (s.numbered) gps_reading.from = Format::numbered;
        const InsTrack ins = read_ins(scenario(s.name, "input/ins.dat"));
        const GpsTrack gps = read_gps(scenario(s.name, "input/gps.dat"), gps_reading);
        std::string progress;
        // The callback keeps only progress messages and ends each with a newline, so the collected
        // text lines up with the stored stdout's lines; messages of any other kind are dropped.
        const DrapeResult r = drape(ins.columns(), gps.columns(), s.options,
                                    [&](MessageKind kind, std::string_view text) {
                                        if (kind == MessageKind::progress)
                                            progress.append(text).append("\n");
                                    });
        // write_outputs is given this folder, and the loop below reads tolvek.pos and tolvek.dif
        // back from it through dir.file.
        TempDir dir;
        write_outputs(r, dir.path().string());
        // EXPECT_TRUE on == is used instead of EXPECT_EQ, so a mismatch reports only the file's
        // name and does not print two whole files.
        for (const char* f : {"tolvek.pos", "tolvek.dif"})
            EXPECT_TRUE(read_file(dir.file(f)) ==
                        read_file(scenario(s.name, "expected/" + std::string(f))))
                << f;
        // The banner and the echo of tau come from the program around the library.
        const std::string expected = progress_of(read_file(scenario(s.name, "expected/stdout")));
        // Two leading lines are cut from the stored stdout: the banner by progress_of, then the
        // echo of tau here, so only what the library reported remains.
        EXPECT_EQ(progress, expected.substr(expected.find('\n') + 1));
    }
}

// Columns read in place from a row-major array give what separate arrays give.
TEST(Library, StridedColumnsDrapeAlike) {
    const InsTrack ins = read_ins(scenario("tau_positive", "input/ins.dat"));
    const GpsTrack gps = read_gps(scenario("tau_positive", "input/gps.dat"));
    // Interleaves the INS columns into one row-major array of eight doubles per record, in the
    // order time, lat, lon, height, a1, a2, a3, alt.
    std::vector<double> rows;
    for (std::size_t i = 0; i < ins.size(); ++i)
        for (const auto* c :
             {&ins.time, &ins.lat, &ins.lon, &ins.height, &ins.a1, &ins.a2, &ins.a3, &ins.alt})
            rows.push_back((*c)[i]);
    InsColumns strided;
    strided.size = ins.size();
    Column* columns[] = {&strided.time, &strided.lat, &strided.lon, &strided.height,
                         &strided.a1,   &strided.a2,  &strided.a3,  &strided.alt};
    // Column k starts at offset k in the first row and is given 8, the row length, so record i's
    // value lies at rows[8*i + k]; for example, lat of record 2 is rows[17].
    for (std::size_t k = 0; k < 8; ++k) *columns[k] = {rows.data() + k, 8};
    // The tracks are tau_positive's, so that scenario's options are reused.
    const DrapeOptions o = scenarios[0].options;
    const DrapeResult a = drape(ins.columns(), gps.columns(), o);
    const DrapeResult b = drape(strided, gps.columns(), o);
    // EXPECT_EQ on whole vectors demands bit-equal doubles, not merely close ones.
    EXPECT_EQ(a.draped.lat, b.draped.lat);
    EXPECT_EQ(a.draped.height, b.draped.height);
    EXPECT_EQ(a.differences.north, b.differences.north);
    // Without this check, two empty results would also compare equal.
    EXPECT_GT(a.draped.size(), 0u);
}

TEST(Library, ReportAndRawDifferences) {
    const InsTrack ins = read_ins(scenario("gps_gaps", "input/ins.dat"));
    const GpsTrack gps = read_gps(scenario("gps_gaps", "input/gps.dat"));
    const DrapeResult r = drape(ins.columns(), gps.columns(), scenarios[1].options);
    const Differences& d = r.differences;
    // The window runs from 34200 s to about 34260 s, so 60 seconds at one line per second with
    // both ends give 61 lines.
    ASSERT_EQ(d.size(), 61u);  // one line per second of the minute, both ends included
    // Every difference column, smoothed and raw, holds one value per second of the window.
    for (const auto* c : {&d.north, &d.east, &d.up, &d.raw_north, &d.raw_east, &d.raw_up})
        EXPECT_EQ(c->size(), d.size());
    EXPECT_EQ(d.filled.size(), d.size());
    std::int64_t filled = 0;
    // The per-second entries of filled must add up to the report's filled_seconds.
    for (auto f : d.filled) filled += f;
    EXPECT_EQ(filled, r.report.filled_seconds);
    EXPECT_GT(filled, 0);  // the scenario's GPS has gaps
    EXPECT_FALSE(r.report.window_found);
    // Exact equality holds because 9.5 * 3600.0 is the same product that hours() forms.
    EXPECT_EQ(r.report.window.start, 9.5 * 3600.0);
    EXPECT_GT(r.report.max_error, 0.0);
}

// Columns of a megabyte or more start on a large page, so that filling them
// takes no small pages at their ends; smaller ones are ordinary vectors.
TEST(Library, LargeColumnsStartOnLargePages) {
    // 2 MiB, the alignment a large page needs.
    constexpr std::uintptr_t large_page = std::uintptr_t{1} << 21;
    // The sizes are 10 doubles (80 bytes), 2^17 (exactly 1 MiB) and 2^19 + 3 (just over 4 MiB), so
    // only the first skips the alignment check.
    for (std::size_t n : {std::size_t{10}, std::size_t{1} << 17, (std::size_t{1} << 19) + 3}) {
        LargeColumn column(n, 1.5);
        if (n * sizeof(double) >= (std::size_t{1} << 20)) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(column.data()) % large_page, 0u) << n;
        }
        // Growing past the first size must carry the old values over, which the check of column[n
        // - 1] confirms.
        column.push_back(2.5);  // grows through a new block, the old one freed
        EXPECT_EQ(column.size(), n + 1);
        EXPECT_EQ(column[n - 1], 1.5);
    }
}

// The heights on their own: the up difference smoothed with tau_up (none:
// tau; 0: not at all), and the INS heights kept; latitude, longitude and the
// horizontal differences stay those of the plain drape.
TEST(Library, HeightsOnTheirOwn) {
    const InsTrack ins = read_ins(scenario("tau_positive", "input/ins.dat"));
    const GpsTrack gps = read_gps(scenario("tau_positive", "input/gps.dat"));
    // with() copies the tau_positive options and changes only tau, tau_up and keep_ins_height, so
    // any difference between results comes from these three.
    const auto with = [&](double tau, std::optional<double> tau_up, bool keep) {
        DrapeOptions o = scenarios[0].options;
        o.tau = tau;
        o.tau_up = tau_up;
        o.keep_ins_height = keep;
        return drape(ins.columns(), gps.columns(), o);
    };
    // The references are tau 5 and tau 20, both with tau_up left unset.
    const DrapeResult plain = with(5, {}, false), slow = with(20, {}, false);
    // Each case pairs a drape with the up column it must reproduce; up refers into plain or slow,
    // which outlive cases.
    const struct {
        const char* what;
        DrapeResult r;
        const std::vector<double>& up;  // the up difference expected
    } cases[] = {
        {"tau_up as tau", with(5, 5, false), plain.differences.up},
        {"tau_up 0", with(5, 0, false), plain.differences.raw_up},
        {"tau_up 20", with(5, 20, false), slow.differences.up},
        {"INS heights kept", with(5, {}, true), plain.differences.up},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Whatever the heights do, the horizontal differences stay those of the plain drape.
        EXPECT_EQ(c.r.differences.north, plain.differences.north);
        EXPECT_EQ(c.r.differences.east, plain.differences.east);
        EXPECT_EQ(c.r.differences.up, c.up);
        EXPECT_TRUE(c.r.draped.lat == plain.draped.lat && c.r.draped.lon == plain.draped.lon);
    }
    // These two checks give the cases meaning: if smoothing did nothing, or tau made no
    // difference, tau_up 0 and tau_up 20 could not be told apart from tau_up as tau.
    EXPECT_NE(plain.differences.up, plain.differences.raw_up);
    EXPECT_NE(plain.differences.up, slow.differences.up);
    // Kept heights are the INS records' own, to the bit.
    const DrapedTrack& kept = cases[3].r.draped;
    // The search compares doubles with !=, so the draped track's first time must equal an INS
    // record's time exactly.
    std::size_t first = 0;
    while (ins.columns().time[first] != kept.time[0]) ++first;
    // From that record on, each kept height must equal the next INS height in turn; ASSERT stops
    // at the first mismatch instead of reporting every one after it.
    for (std::size_t k = 0; k < kept.size(); ++k)
        ASSERT_EQ(kept.height[k], ins.columns().height[first + k]) << k;
    // The plain drape's heights differ, so keeping them is a visible change.
    EXPECT_NE(plain.draped.height, kept.height);
}

// Options as a caller may set them, each a change of a sound drape's.
DrapeOptions changed(const std::function<void(DrapeOptions&)>& change) {
    // Starts from tau_positive's options, which drape accepts, so each failure case below differs
    // from a sound drape by one change only.
    DrapeOptions o = scenarios[0].options;
    change(o);
    return o;
}

// The library refuses what it cannot drape soundly, in its own words: the
// kind of the failure, and a message that names the parameter and no option.
TEST(Library, FailuresCarryTheirKindAndTheCommandLinesText) {
    const GpsTrack gps = read_gps(scenario("tau_positive", "input/gps.dat"));
    const InsTrack ins = read_ins(scenario("tau_positive", "input/ins.dat"));
    // The returned closure copies change, because the std::function built from each case's lambda
    // lives only while cases is being initialized; ins and gps are captured by reference.
    const auto drape_with = [&](const std::function<void(DrapeOptions&)>& change) {
        return [&, change] { drape(ins.columns(), gps.columns(), changed(change)); };
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    static const double zero = 0.0;
    InsColumns no_attitude = ins.columns();
    // All three attitude columns point at the one zero with 0 as their second value, so the track
    // keeps its positions but has no attitude.
    no_attitude.a1 = no_attitude.a2 = no_attitude.a3 = Column{&zero, 0};
    // A sound result, whose draped track is then spoiled for the write_pos cases.
    DrapeResult r = drape(ins.columns(), gps.columns(), scenarios[0].options);
    DrapeFiles files;
    files.ins = scenario("tau_positive", "input/ins.dat");
    files.gps = scenario("tau_positive", "input/gps.dat");
    // No folder named unused may appear; the end of the test checks this.
    files.folder = "unused";
    DrapedTrack shortened = r.draped;
    // lat ends one shorter than the times, 482 against 483, which are the numbers the message must
    // quote.
    shortened.lat.pop_back();
    DrapedTrack emptied = r.draped;
    emptied.height.clear();
    emptied.height.shrink_to_fit();
    // Builds read options that force one format instead of the default.
    const auto from = [](Format f) {
        ReadOptions o;
        o.from = f;
        return o;
    };
    const struct {
        const char* what;
        std::function<void()> call;
        ErrorKind kind;
        const char* says;
    } cases[] = {
        {"tau left out", drape_with([](DrapeOptions& o) { o.tau.reset(); }), ErrorKind::usage,
         "tau is required"},
        {"tau not a number", drape_with([&](DrapeOptions& o) { o.tau = nan; }), ErrorKind::usage,
         "tau must be a finite number"},
        {"tau infinite", drape_with([&](DrapeOptions& o) { o.tau = inf; }), ErrorKind::usage,
         "tau must be a finite number"},
        {"tau negative", drape_with([](DrapeOptions& o) { o.tau = -5; }), ErrorKind::usage,
         "tau must not be negative"},
        {"tshift infinite", drape_with([&](DrapeOptions& o) { o.tshift = -inf; }), ErrorKind::usage,
         "tshift must be a finite number"},
        {"max_difference negative", drape_with([](DrapeOptions& o) { o.max_difference = -1; }),
         ErrorKind::usage, "max_difference must be positive"},
        {"offset_warn not a number", drape_with([&](DrapeOptions& o) { o.offset_warn = nan; }),
         ErrorKind::usage, "offset_warn must not be negative"},
        {"window not a number", drape_with([&](DrapeOptions& o) { o.window->end = nan; }),
         ErrorKind::usage, "the window's end must be a finite number"},
        {"window swapped",
         drape_with([](DrapeOptions& o) { std::swap(o.window->start, o.window->end); }),
         ErrorKind::usage, "the window ends before it starts"},
        {"tau_up negative", drape_with([](DrapeOptions& o) { o.tau_up = -1; }), ErrorKind::usage,
         "tau_up must not be negative"},
        {"lever arm not a number", drape_with([&](DrapeOptions& o) {
             // y is the second of the three lever-arm components, the one the message must name.
             o.lever_arm = {1, nan, 0};
         }),
         ErrorKind::usage, "lever_arm y must be a finite number"},
        {"lever arm too long", drape_with([](DrapeOptions& o) {
             // A lever arm 101 m long, one metre over the 100 m limit.
             o.lever_arm = {0, 0, -101};
         }),
         ErrorKind::usage, "lever_arm must be at most 100 m long"},
        {"lever arm without attitude",
         [&] {
             // A nonzero lever arm with attitude-less columns must be refused as a format failure
             // that names the three attitude columns.
             drape(no_attitude, gps.columns(), changed([](DrapeOptions& o) { o.lever_arm = {1}; }));
         },
         ErrorKind::format, "INS track holds no attitude (a1 roll, a2 pitch, a3 heading"},
        {"draped column shortened", [&] { write_pos(shortened, "unused.pos"); }, ErrorKind::usage,
         "the draped track's lat has 482 values, the times 483"},
        {"draped column emptied", [&] { write_pos(emptied, "unused.pos"); }, ErrorKind::usage,
         "height has 0 values"},
        {"missing file", [] { read_gps("no/such/file"); }, ErrorKind::missing_file,
         "GPS file \"no/such/file\""},
        {"empty INS",
         [&] {
             // An empty InsTrack with options given as a window, {} and tau 1.
             drape(InsTrack{}.columns(), gps.columns(), {hours(14, 15), {}, 1});
         },
         ErrorKind::implausible, "INS track holds no record"},
        {"window too long",
         [&] {
             // 73 hours exceeds the 72 h limit of 259200 one-second points.
             drape(ins.columns(), gps.columns(), {hours(0, 73), {}, 1});
         },
         ErrorKind::capacity, "more than the 72 h (259200 one-second points) a run takes"},
        {"negative margin",
         [&] {
             // The fifth value, -1, must draw a usage failure whose message names margin.
             drape(ins.columns(), gps.columns(), {hours(14, 14.01), {}, 1, 0, -1});
         },
         ErrorKind::usage, "margin"},
        {"GPS file without a record", [&] { read_gps("/dev/null", from(Format::plain)); },
         ErrorKind::implausible, "GPS file \"/dev/null\" holds no record"},
        {"INS file without a record", [&] { read_ins("/dev/null", from(Format::ins_plain)); },
         ErrorKind::implausible, "INS file \"/dev/null\" holds no record"},
        {"INS file without a record, draped",
         [&] {
             DrapeFiles empty = files;
             empty.ins = "/dev/null";
             empty.folder.clear();  // failing in its pass, it would leave a folder made
             empty.ins_reading.from = Format::ins_plain;
             // The file-based drape must fail while reading the INS file, without a folder to
             // write into.
             drape(empty, scenarios[0].options);
         },
         ErrorKind::implausible, "INS file \"/dev/null\" holds no complete INS record"},
        {"format out of range", [&] { read_gps("/dev/null", from(static_cast<Format>(99))); },
         ErrorKind::usage, "from 99 is not a format (detect, solution,"},
        {"quality without its file",
         [&] {
             DrapeOptions o = scenarios[0].options;
             o.quality = true;
             // quality is asked for, but files.quality is left empty.
             drape(files, o);
         },
         ErrorKind::usage, "quality needs the name of the file"},
        {"quality file without the option",
         [&] {
             DrapeFiles named = files;
             named.quality = "unused.csv";
             // A quality file is named while the quality option stays false.
             drape(named, scenarios[0].options);
         },
         ErrorKind::usage, "quality is not asked for"},
    };
    // Each call must throw tolvek::Error; a call that returns is reported, and any other exception
    // escapes and fails the test.
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Error& e) {
            const std::string said = e.what();
            EXPECT_EQ(e.kind(), c.kind) << c.what;
            EXPECT_NE(said.find(c.says), std::string::npos) << c.what << ": " << said;
            // No message may spell a command-line option with its leading dashes.
            EXPECT_EQ(said.find("--"), std::string::npos) << c.what << ": " << said;
            EXPECT_EQ(said.find("***"), std::string::npos) << c.what << ": " << said;
        }
    }
    // None of the failing calls may leave behind the file or folder names the cases use.
    EXPECT_FALSE(std::filesystem::exists("unused.pos"));
    EXPECT_FALSE(std::filesystem::exists("unused"));
    EXPECT_FALSE(std::filesystem::exists("unused.csv"));
}

}  // namespace
}  // namespace tolvek
