// End to end: a short simulated flight written in every format the converter
// reads; tolvek on the converted files drapes exactly as on the simulator's
// own files. NMEA gives positions in minutes of arc with eight decimals, so
// there the draped track may differ by one unit of its last printed digit.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "run_convert.hpp"

namespace {

// Splits on any whitespace, so the comparison below ignores column widths and padding and looks
// only at the numbers themselves.
std::vector<std::string> tokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

// Every number equal to within one unit of its last printed decimal.
void expect_within_last_digit(const std::string& got, const std::string& want,
                              const std::string& what) {
    const auto g = tokens(got);
    const auto w = tokens(want);
    ASSERT_EQ(g.size(), w.size()) << what;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < g.size(); ++i) {
        if (g[i] == w[i]) continue;
        ++differing;
        // The allowed difference comes from the expected token's decimals: "45.0000000000" has 10,
        // giving 1.01e-10; a token without a point allows 1.01. The extra 1% absorbs the rounding
        // of stod on both strings.
        const std::size_t point = w[i].find('.');
        const int decimals =
            point == std::string::npos ? 0 : static_cast<int>(w[i].size() - point - 1);
        ASSERT_LE(std::fabs(std::stod(g[i]) - std::stod(w[i])), 1.01 * std::pow(10.0, -decimals))
            << what << ": " << g[i] << " against " << w[i];
    }
    // Fewer than one token in a hundred may differ; with fewer than 100 tokens, size/100 is 0, so
    // a single differing token fails.
    EXPECT_LT(differing, g.size() / 100) << what;  // rare, not systematic
}

bool mentions(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Console output and the two files one tolvek run leaves behind, captured together so runs can be
// compared whole.
struct Draped {
    std::string console, pos, dif;
};

// tolvek runs without arguments and takes the INS name, the GPS name and the rest of the answers
// on standard input, writing tolvek.pos and tolvek.dif into the directory itself.
Draped drape(const TempDir& dir, const std::string& ins, const std::string& gps,
             const std::string& values) {
    const auto r = run_program(dir, TOLVEK_BINARY, {}, ins + "\n" + gps + "\n" + values);
    // EXPECT rather than ASSERT because gtest's fatal assertions need a function returning void;
    // the files are read at once because the next drape overwrites them.
    EXPECT_EQ(r.code, 0) << r.err;
    return {r.out, read_file(dir.file("tolvek.pos")), read_file(dir.file("tolvek.dif"))};
}

TEST(ConvertRoundTrip, EveryFormatDrapesAsTheSimulatorsOwnFiles) {
    TempDir dir;
    // --formats makes the simulator write the same flight in each format listed below, beside its
    // own ins.txt and gps.txt.
    const auto sim = run_program(
        dir, SIM_BINARY,
        {"--out", ".", "--duration", "300", "--outage-length", "20", "--no-truth", "--formats"});
    ASSERT_EQ(sim.code, 0) << sim.err;
    const std::string dialogue = read_file(dir.file("dialogue.txt"));
    // The answers following the GPS file name in the simulator's dialogue; 8 is the length of
    // "gps.txt\n", so the name line itself is skipped.
    const std::string values = dialogue.substr(dialogue.find("gps.txt\n") + 8);
    const Draped native = drape(dir, "ins.txt", "gps.txt", values);
    ASSERT_FALSE(native.pos.empty());

    const struct {
        std::string file;
        bool ins;
        // False only for NMEA, whose coarser positions may move the draped track by one unit of
        // its last printed digit.
        bool exact;
    } inputs[] = {{"gps.pos", false, true},
                  {"gps.csv", false, true},
                  {"gps.nmea", false, false},
                  {"ins.csv", true, true},
                  {"ins.sbet", true, true}};
    for (const auto& in : inputs) {
        const std::string converted = "converted_" + in.file + ".txt";
        std::vector<std::string> args{in.file, "-o", converted};
        // INS inputs need --to ins in front; GPS is taken when no --to is given.
        if (in.ins) args.insert(args.begin(), {"--to", "ins"});
        const auto c = run_convert(dir, args);
        ASSERT_EQ(c.code, 0) << in.file << ": " << c.err;
        // Only the converted side changes; the other stays the simulator's own file, so any
        // difference comes from the conversion.
        const Draped d = in.ins ? drape(dir, converted, "gps.txt", values)
                                : drape(dir, "ins.txt", converted, values);
        // The console must match even for NMEA; only the two output files get the last-digit
        // tolerance.
        EXPECT_EQ(d.console, native.console) << in.file;
        if (in.exact) {
            EXPECT_TRUE(d.pos == native.pos) << in.file << ": tolvek.pos differs";
            EXPECT_TRUE(d.dif == native.dif) << in.file << ": tolvek.dif differs";
        } else {
            expect_within_last_digit(d.pos, native.pos, in.file + " tolvek.pos");
            expect_within_last_digit(d.dif, native.dif, in.file + " tolvek.dif");
        }
    }
}

}  // namespace

namespace {

// Command-line mode with --tau 60, each run in its own output directory so runs do not overwrite
// one another.
ProgramRun drape_cli(const TempDir& dir, const std::vector<std::string>& files,
                     const std::string& out_dir) {
    std::vector<std::string> args = files;
    args.insert(args.end(), {"--tau", "60", "--output-dir", out_dir});
    return run_program(dir, TOLVEK_BINARY, args);
}

TEST(ConvertThroughTolvek, CommandLineTakesEveryFormatAndResamples) {
    TempDir dir;
    const auto sim = run_program(
        dir, SIM_BINARY,
        {"--out", ".", "--duration", "120", "--outages", "0", "--no-truth", "--formats"});
    ASSERT_EQ(sim.code, 0) << sim.err;
    const auto native = drape_cli(dir, {"--ins", "ins.txt", "--gps", "gps.txt"}, "native");
    ASSERT_EQ(native.code, 0) << native.err;
    // Files already in tolvek's layout get no "read as" line; foreign formats do, as checked
    // below.
    EXPECT_FALSE(mentions(native.err, " read as ")) << "files in tolvek's layout are read as text";

    // NMEA carries fewer digits than tolvek's layout: its run equals the one
    // on its conversion.
    ASSERT_EQ(run_convert(dir, {"gps.nmea", "-o", "nmea.txt"}).code, 0);
    // NMEA's reference is this run on its conversion, not the native run, because the conversion
    // loses digits.
    ASSERT_EQ(drape_cli(dir, {"--ins", "ins.txt", "--gps", "nmea.txt"}, "converted").code, 0);
    const struct {
        std::vector<std::string> files;
        const char* out;
        const char* same_as;
    } runs[] = {
        {{"--ins", "ins.sbet", "--gps", "gps.pos"}, "foreign", "native"},
        {{"--ins", "ins.csv", "--gps", "gps.nmea"}, "nmea", "converted"},
        // 1 Hz on whole seconds: resampling changes nothing.
        {{"--ins", "ins.csv", "--gps", "gps.txt", "--gps-resample"}, "resampled", "native"},
    };
    for (const auto& r : runs) {
        const auto run = drape_cli(dir, r.files, r.out);
        ASSERT_EQ(run.code, 0) << run.err;
        // Read in the run itself: one line each on how, none from another program.
        EXPECT_TRUE(mentions(run.err, "tolvek: INS file \"" + r.files[1] + "\" read as "))
            << run.err;
        EXPECT_FALSE(mentions(run.err, "tolvek-convert")) << run.err;
        // Only runs whose reference is native have its console output to compare against; every
        // run's files are compared.
        if (r.same_as == std::string("native")) {
            EXPECT_EQ(run.out, native.out) << r.out;
        }
        for (const char* f : {"/tolvek.pos", "/tolvek.dif"})
            EXPECT_TRUE(read_file(dir.file(r.out + std::string(f))) ==
                        read_file(dir.file(r.same_as + std::string(f))))
                << r.out << f;
    }

    dir.write("junk.txt", "not a track\n");
    const auto junk = drape_cli(dir, {"--ins", "ins.txt", "--gps", "junk.txt"}, "junk");
    // An undetectable format exits with code 3 and names the option that would settle it.
    EXPECT_EQ(junk.code, 3);
    EXPECT_TRUE(mentions(junk.err, "cannot tell the format of GPS file \"junk.txt\"")) << junk.err;
    EXPECT_TRUE(mentions(junk.err, "give --gps-from")) << junk.err;
}

// The simulator's INS table with Unix times (its seconds are of Sunday
// 2023-11-12, GPS week 2288), and a run's own tolvek.pos taken as INS: read
// directly, each drapes as its conversion does, and the Unix times as the
// seconds they stand for.
TEST(ConvertThroughTolvek, UnixTimesAndTolvekPosAsTheirConversions) {
    TempDir dir;
    const auto sim = run_program(
        dir, SIM_BINARY,
        {"--out", ".", "--duration", "120", "--outages", "0", "--no-truth", "--formats"});
    ASSERT_EQ(sim.code, 0) << sim.err;
    std::istringstream csv(read_file(dir.file("ins.csv")));
    std::string unix_csv, line;
    std::getline(csv, line);
    // The header keeps every column but the first, renamed "timestamp".
    unix_csv = "timestamp" + line.substr(line.find(',')) + "\n";
    constexpr long week_start_utc = 1699747182;  // 2023-11-12 00:00:00 GPST as Unix time
    while (std::getline(csv, line)) {
        const std::size_t point = line.find('.');
        // Only the whole seconds are offset and the fraction is kept as written: "36000.5,..."
        // becomes "1699783182.5,...".
        unix_csv += std::to_string(week_start_utc + std::stol(line.substr(0, point))) +
                    line.substr(point) + "\n";
    }
    dir.write("unix.csv", unix_csv);
    const auto native = drape_cli(dir, {"--ins", "ins.txt", "--gps", "gps.txt"}, "native");
    ASSERT_EQ(native.code, 0) << native.err;
    for (const char* ins : {"unix.csv", "native/tolvek.pos"}) {
        // The first four characters name the conversion, giving "unix-ins.txt" and "nati-ins.txt".
        const std::string converted = std::string(ins).substr(0, 4) + "-ins.txt";
        ASSERT_EQ(run_convert(dir, {"--to", "ins", ins, "-o", converted}).code, 0) << ins;
        const auto via = drape_cli(dir, {"--ins", converted, "--gps", "gps.txt"}, "via");
        // "via" and "direct" are reused by both inputs; each iteration compares them before the
        // next one overwrites them.
        const auto direct = drape_cli(dir, {"--ins", ins, "--gps", "gps.txt"}, "direct");
        ASSERT_EQ(direct.code, 0) << direct.err;
        EXPECT_EQ(direct.out, via.out) << ins;
        for (const char* f : {"/tolvek.pos", "/tolvek.dif"})
            EXPECT_TRUE(read_file(dir.file(std::string("direct") + f)) ==
                        read_file(dir.file(std::string("via") + f)))
                << ins << f;
        // Unix times read back as the same seconds of the week, so reading them directly must also
        // equal the native run.
        if (ins == std::string("unix.csv")) {
            EXPECT_TRUE(mentions(direct.err, "(Unix time in s)")) << direct.err;
            EXPECT_TRUE(read_file(dir.file("direct/tolvek.pos")) ==
                        read_file(dir.file("native/tolvek.pos")));
        }
    }
}

// Tracks through pipes: looked at without being read twice, or copied once
// when the window is to be found; either way the run equals the one on files.
TEST(ConvertThroughTolvek, PipesInAnyFormat) {
    TempDir dir;
    const auto sim = run_program(
        dir, SIM_BINARY,
        {"--out", ".", "--duration", "120", "--outages", "0", "--no-truth", "--formats"});
    ASSERT_EQ(sim.code, 0) << sim.err;
    const std::string tolvek = TOLVEK_BINARY;
    const auto native = drape_cli(dir, {"--ins", "ins.txt", "--gps", "gps.txt"}, "native");
    ASSERT_EQ(native.code, 0) << native.err;
    // The reference for the streamed run below, which uses the same window.
    const auto windowed = drape_cli(
        dir, {"--ins", "ins.txt", "--gps", "gps.txt", "--window", "10", "10.03"}, "windowed");
    ASSERT_EQ(windowed.code, 0) << windowed.err;
    const struct {
        std::string shell;
        const char* out;
        const char* same_as;
    } runs[] = {
        {"cat ins.csv | " + tolvek + " --ins /dev/stdin --ins-from table --gps gps.pos", "given",
         "native"},
        {"cat gps.pos | " + tolvek + " --ins ins.sbet --gps /dev/stdin", "detected", "native"},
        {"cat ins.txt | " + tolvek + " --ins /dev/stdin --gps gps.pos --window 10 10.03",
         "streamed", "windowed"},
    };
    for (const auto& r : runs) {
        const auto run =
            run_program(dir, "/bin/sh", {"-c", r.shell + " --tau 60 --output-dir " + r.out});
        ASSERT_EQ(run.code, 0) << r.shell << "\n" << run.err;
        for (const char* f : {"/tolvek.pos", "/tolvek.dif"})
            EXPECT_TRUE(read_file(dir.file(r.out + std::string(f))) ==
                        read_file(dir.file(r.same_as + std::string(f))))
                << r.shell << f;
    }
}

}  // namespace
