#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "runner.hpp"

namespace e2e {
namespace {

namespace fs = std::filesystem;

Result tolvek(const Workdir& d, std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), TOLVEK_BINARY);
    return run_program(d, args, input);
}

std::size_t lines(const std::string& s) {
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n'));
}

// The same value as the dialogue reads it back: 17 significant digits.
std::string exact(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// Every artefact of two runs in their own directories.
void expect_same_run(const Workdir& a, const Result& ra, const Workdir& b, const Result& rb) {
    EXPECT_EQ(ra.exit_code, rb.exit_code);
    EXPECT_EQ(ra.out, rb.out);
    EXPECT_EQ(ra.err, rb.err);
    EXPECT_EQ(a.read("tolvek.pos"), b.read("tolvek.pos"));
    EXPECT_EQ(a.read("tolvek.dif"), b.read("tolvek.dif"));
    EXPECT_TRUE(a.tmp_is_empty());
}

TEST(CommandLine, HelpAndVersion) {
    Workdir d;
    Result help = tolvek(d, {"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_EQ(help.err, "");
    for (const char* says :
         {"tolvek < DIALOGUE", "t0 t1 tshift tau gpshead insalth", "--ins FILE", "--gps FILE",
          "--window T0 T1", "--tau S", "--tshift S", "--gps-numbered", "--ins-alt-height",
          "--output-dir DIR", "--margin S", "tolvek.pos", "tolvek.dif", "\n  0 ", "\n  2 ",
          "\n  4 ", "\n  8 ", "\n  12 ", "\n  16 "})
        EXPECT_NE(help.out.find(says), std::string::npos) << says;
    EXPECT_EQ(tolvek(d, {"-h"}).out, help.out);

    Result version = tolvek(d, {"--version"});
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(lines(version.out), 1u);
    EXPECT_EQ(version.out.rfind("tolvek ", 0), 0u) << version.out;
    EXPECT_TRUE(fs::is_empty(d.path() / ".tmp"));
    EXPECT_FALSE(d.exists("tolvek.pos"));
}

TEST(CommandLine, UsageMistakesExitTwoAndTouchNothing) {
    const std::vector<std::vector<std::string>> cases = {
        {"--fast"},
        {"ins.dat"},
        {"--ins", "ins.dat", "--tau", "5"},
        {"--ins", "ins.dat", "--gps", "gps.dat"},
        {"--ins", "ins.dat", "--gps", "gps.dat", "--tau"},
        {"--ins", "ins.dat", "--gps", "gps.dat", "--tau", "five"},
        {"--ins", "ins.dat", "--gps", "gps.dat", "--tau", "5", "--window", "10", "25:61"},
        {"--ins", "ins.dat", "--gps", "gps.dat", "--tau", "5", "--output-dir", "new", "extra"},
        // What was typed is quoted with its control bytes escaped.
        {"--f\x1b[2J\nast"},
        {"--ins", "ins.dat", "--gps", "gps.dat", "--tau", "5\r\x07"},
    };
    for (const auto& args : cases) {
        Workdir d;
        d.write("tolvek.pos", "old pos\n");
        d.write("tolvek.dif", "old dif\n");
        Result r = tolvek(d, args, "ins.dat\ngps.dat\n10 11 0 5 F F\n");
        EXPECT_EQ(r.exit_code, 2) << args[0];
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(lines(r.err), 1u) << r.err;
        EXPECT_TRUE(r.err.ends_with("; see tolvek --help\n")) << r.err;
        for (char c : r.err.substr(0, r.err.size() - 1))
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "byte " << int(c) << " in " << r.err;
        EXPECT_EQ(d.read("tolvek.pos"), "old pos\n");
        EXPECT_EQ(d.read("tolvek.dif"), "old dif\n");
        EXPECT_FALSE(d.exists("new"));
    }
}

struct Scenario {
    const char* name;
    std::vector<std::string> options;  // the values of its dialogue
    const char* err = nullptr;         // the command line's own standard error, where it says more
};

void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.name;
}

class SameAsDialogue : public ::testing::TestWithParam<Scenario> {};

// The options give the very run of the dialogue with the same values: standard
// output, standard error, both files and the exit code.
TEST_P(SameAsDialogue, EveryArtefact) {
    fs::path dir = fs::path(SCENARIO_DIR) / GetParam().name;
    Workdir by_dialogue, by_options;
    for (const Workdir* d : {&by_dialogue, &by_options})
        fs::copy(dir / "input", d->path(), fs::copy_options::recursive);
    Result dialogue = run_tolvek(by_dialogue, read_file(dir / "stdin"));
    Result options = tolvek(by_options, GetParam().options);
    if (GetParam().err) {
        EXPECT_EQ(options.err, GetParam().err);
        options.err = dialogue.err;
    }
    expect_same_run(by_options, options, by_dialogue, dialogue);
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, SameAsDialogue,
    ::testing::Values(Scenario{"tau_positive",
                               {"--ins", "ins.dat", "--gps", "gps.dat", "--window", "14.0",
                                "14.033333333", "--tau", "5"}},
                      Scenario{"gps_header_days_tshift",
                               {"--gps", "gps.dat", "--ins", "ins.dat", "--window", "23.99",
                                "24.01", "--tshift", "15.0", "--tau", "2.0D1", "--gps-numbered",
                                "--ins-alt-height"}},
                      Scenario{"gps_gaps",
                               {"--ins", "ins.dat", "--gps", "gps.dat", "--window", "9:30",
                                "9.5166667", "--tau", "3", "--tshift", "0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An INS record every 0.02 s from t0 to t1 (seconds of the day) on a slow track.
std::string ins_track(double t0, double t1, bool two_lines = false) {
    std::ostringstream s;
    s.precision(12);
    for (long k = 0; t0 + k * 0.02 <= t1 + 1e-9; ++k) {
        double t = t0 + k * 0.02;
        s << t / 3600.0 << " " << 56.0 + t * 1e-6 << " " << 9.0 + t * 2e-6 << " 100"
          << (two_lines ? "\n" : " ") << "0.5 -0.5 90 101\n";
    }
    return s.str();
}

// A GPS record every second from t0 to t1 (seconds of the day), 5 cm off the INS track.
std::string gps_track(double t0, double t1) {
    std::ostringstream s;
    s.precision(12);
    for (double t = t0; t <= t1; t += 1.0)
        s << t << " " << 56.0 + t * 1e-6 + 4.5e-7 << " " << 9.0 + t * 2e-6 << " 99.5\n";
    return s.str();
}

// Without --window the run takes the span both files cover, its start moved up
// to a whole second, says it on standard error, and is otherwise the dialogue
// run with that window, however the INS file is laid out or delivered.
TEST(CommandLine, WindowLeftOutIsTheSpanBothFilesCover) {
    const double t0 = 36004.0, t1 = 36900.0;  // GPS from 36003.2 s after the shift
    struct Case {
        const char* name;
        std::string ins;
        bool fifo;
    } cases[] = {
        {"one record a line, read from its end", ins_track(36000.05, 36900.25), false},
        {"records over two lines, read through", ins_track(36000.05, 36900.25, true), false},
        {"through a pipe", ins_track(36000.05, 36900.25), true},
    };
    ASSERT_GT(cases[0].ins.size(), 1u << 20);  // large enough to be read from its end
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workdir by_options, by_dialogue;
        for (const Workdir* d : {&by_options, &by_dialogue}) {
            d->write("gps.dat", gps_track(36003.7, 37000.7));
            d->write("ins.dat", c.ins);
        }
        std::string ins_name = "ins.dat";
        std::thread feeder;
        if (c.fifo) {
            ins_name = "ins.fifo";
            ASSERT_EQ(::mkfifo((by_options.path() / ins_name).c_str(), 0600), 0);
            feeder = std::thread([&] {
                int fd = ::open((by_options.path() / "ins.fifo").c_str(), O_WRONLY);
                for (std::size_t done = 0; fd >= 0 && done < c.ins.size();) {
                    ssize_t n = ::write(fd, c.ins.data() + done, c.ins.size() - done);
                    if (n <= 0) break;
                    done += static_cast<std::size_t>(n);
                }
                ::close(fd);
            });
        }
        Result options = tolvek(
            by_options, {"--ins", ins_name, "--gps", "gps.dat", "--tau", "10", "--tshift", "0.5"});
        if (feeder.joinable()) feeder.join();
        const std::string window =
            "tolvek: window 36004 to 36900 s (10:00:04 to 10:15:00), the span both tracks "
            "cover\n";
        EXPECT_EQ(options.err.substr(0, window.size()), window);
        options.err.erase(0, window.size());  // then what the dialogue run says
        Result dialogue = run_tolvek(by_dialogue, "ins.dat\ngps.dat\n" + exact(t0 / 3600.0) + " " +
                                                      exact(t1 / 3600.0) + " 0.5 10 F F\n");
        expect_same_run(by_options, options, by_dialogue, dialogue);
    }
}

// A GPS table read in the run itself: the window found without --window
// subtracts --tshift from its times as from tolvek's own layout, and file
// names that start with '-' are files, not options.
TEST(CommandLine, ForeignGpsWindowIsShiftedAndDashNamesAreFiles) {
    std::string table = "time,lat,lon,height\n" + gps_track(36003.7, 36063.7);
    std::replace(table.begin(), table.end(), ' ', ',');
    Workdir dashed, plain;
    dashed.write("-gps.csv", table);
    dashed.write("-ins.dat", ins_track(36000.05, 36100.25));
    plain.write("gps.csv", table);
    plain.write("ins.dat", ins_track(36000.05, 36100.25));
    const std::vector<std::string> run = {"--tau", "10", "--tshift", "0.5"};
    auto with = [&](const char* ins, const char* gps) {
        std::vector<std::string> a = {"--ins", ins, "--gps", gps};
        a.insert(a.end(), run.begin(), run.end());
        return a;
    };
    Result r = tolvek(dashed, with("-ins.dat", "-gps.csv"));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // GPS 36003.2 s to 36063.2 s after the shift: whole seconds 36004 to 36063.
    EXPECT_EQ(r.err,
              "tolvek: GPS file \"-gps.csv\" read as table: 61 records; columns: time \"time\" "
              "(seconds), lat \"lat\", lon \"lon\", height \"height\"\n"
              "tolvek: window 36004 to 36063 s (10:00:04 to 10:01:03), the span both tracks "
              "cover\n");
    EXPECT_EQ(lines(dashed.read("tolvek.dif")), 60u);
    ASSERT_EQ(tolvek(plain, with("ins.dat", "gps.csv")).exit_code, 0);
    EXPECT_EQ(dashed.read("tolvek.pos"), plain.read("tolvek.pos"));
    EXPECT_EQ(dashed.read("tolvek.dif"), plain.read("tolvek.dif"));
}

// --margin 0 is no margin, not a negative one.
TEST(CommandLine, MarginZeroIsTheRunWithoutMargin) {
    Workdir with, without;
    for (const Workdir* d : {&with, &without}) {
        d->write("gps.dat", gps_track(36000.0, 36060.0));
        d->write("ins.dat", ins_track(36000.0, 36060.0));
    }
    std::vector<std::string> run = {"--ins", "ins.dat", "--gps", "gps.dat", "--tau", "5"};
    Result plain = tolvek(without, run);
    run.insert(run.end(), {"--margin", "0"});
    Result zero = tolvek(with, run);
    ASSERT_EQ(zero.exit_code, 0) << zero.err;
    expect_same_run(with, zero, without, plain);
}

// GPS at 5 Hz is put on whole seconds unless --no-gps-resample keeps every
// record (and the warning on shared grid seconds); 1 Hz off the seconds is
// taken as it is.
TEST(CommandLine, FastGpsIsPutOnWholeSecondsByDefault) {
    std::string fast;
    for (double start : {36000.2, 36000.4, 36000.6, 36000.8, 36001.0})
        fast += gps_track(start, 36060.0);
    std::vector<std::string> sorted;
    for (std::istringstream in(fast); std::getline(in, sorted.emplace_back());) {
    }
    std::sort(sorted.begin(), sorted.end());
    fast.clear();
    for (const auto& line : sorted)
        if (!line.empty()) fast += line + "\n";
    const std::vector<std::string> run = {"--ins", "ins.dat", "--gps", "gps.dat", "--tau", "5"};
    auto tolvek_with = [&](const std::string& gps, Workdir& d, std::vector<std::string> extra) {
        d.write("gps.dat", gps);
        d.write("ins.dat", ins_track(36000.0, 36060.0));
        extra.insert(extra.begin(), run.begin(), run.end());
        return tolvek(d, extra);
    };
    Workdir by_default, asked, kept;
    const Result r = tolvek_with(fast, by_default, {});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("tolvek: GPS file \"gps.dat\": 61 grid seconds hold more than one "
                         "record; the track is put on whole seconds by default (60 records), "
                         "as --gps-resample puts it; --no-gps-resample keeps every record\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("warning"), std::string::npos) << r.err;
    ASSERT_EQ(tolvek_with(fast, asked, {"--gps-resample"}).exit_code, 0);
    EXPECT_EQ(by_default.read("tolvek.pos"), asked.read("tolvek.pos"));
    EXPECT_EQ(by_default.read("tolvek.dif"), asked.read("tolvek.dif"));

    const Result k = tolvek_with(fast, kept, {"--no-gps-resample"});
    ASSERT_EQ(k.exit_code, 0) << k.err;
    EXPECT_NE(k.err.find("grid seconds have more than one GPS record"), std::string::npos);
    EXPECT_NE(by_default.read("tolvek.pos"), kept.read("tolvek.pos"));

    Workdir slow, slow_kept;
    const Result one_hz = tolvek_with(gps_track(36000.2, 36060.0), slow, {});
    ASSERT_EQ(one_hz.exit_code, 0) << one_hz.err;
    EXPECT_EQ(one_hz.err.find("whole seconds"), std::string::npos) << one_hz.err;
    ASSERT_EQ(tolvek_with(gps_track(36000.2, 36060.0), slow_kept, {"--no-gps-resample"}).exit_code,
              0);
    EXPECT_EQ(slow.read("tolvek.pos"), slow_kept.read("tolvek.pos"));

    Workdir both;
    EXPECT_EQ(tolvek_with(fast, both, {"--gps-resample", "--no-gps-resample"}).exit_code, 2);
}

// 13 h in common: more than the dialogue's grid takes, taken whole; margins
// that leave too little of the longest grid cut the window from its start,
// margins that fill it alone stop the run.
TEST(CommandLine, CommonSpanIsTakenWholeOrCutFromItsStart) {
    Workdir d;
    std::string ins, gps;
    for (int k = 0; k <= 13 * 6; ++k) {  // a record every 10 minutes for 13 hours
        double s = 3600.0 + k * 600.0;
        ins += std::to_string(s / 3600.0) + " 56 9 100 0 0 0 100\n";
        gps += std::to_string(s) + " 56 9 100\n";
    }
    d.write("ins.dat", ins);
    d.write("gps.dat", gps);
    const std::vector<std::string> run = {"--ins", "ins.dat", "--gps",   "gps.dat",
                                          "--tau", "0",       "--margin"};
    Result r = tolvek(d, [&] {
        auto a = run;
        a.push_back("60");
        return a;
    }());
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(
        r.err,
        "tolvek: window 3600 to 50400 s (01:00:00 to 14:00:00), the span both tracks cover\n");
    EXPECT_EQ(lines(d.read("tolvek.dif")), 46801u);

    r = tolvek(d, [&] {
        auto a = run;
        a.push_back("110000");
        return a;
    }());
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err,
              "tolvek: window 3600 to 42799 s (01:00:00 to 11:53:19), the span both tracks cover\n"
              "tolvek: warning: the tracks have 46800 s in common, more than one run's grid "
              "takes; the window is cut to its first 39199 s\n");
    EXPECT_EQ(lines(d.read("tolvek.dif")), 39200u);

    // Margins that alone fill the grid: the capacity stop, alone on standard error.
    r = tolvek(d, [&] {
        auto a = run;
        a.push_back("130000");
        return a;
    }());
    EXPECT_EQ(r.exit_code, 16);
    EXPECT_EQ(r.err,
              "tolvek: the window 3600 to 50400 s (01:00:00 to 14:00:00) is 85 h 13 min 20 s long "
              "with its margins, more than the 72 h (259200 one-second points) a run takes: the "
              "margins alone fill them; give a smaller --margin\n");
    EXPECT_EQ(d.read("tolvek.dif"), "");
}

TEST(CommandLine, OutputDirectoryIsMadeAndUsed) {
    Workdir d;
    d.write("gps.dat", gps_track(36000.0, 36060.0));
    d.write("ins.dat", ins_track(36000.0, 36060.0));
    Result r = tolvek(d, {"--ins", "ins.dat", "--gps", "gps.dat", "--tau", "5", "--window",
                          "10:00:00", "10:01", "--output-dir", "out/run 1"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(lines(d.read("out/run 1/tolvek.dif")), 61u);
    EXPECT_EQ(lines(d.read("out/run 1/tolvek.pos")), 3000u);
    EXPECT_FALSE(d.exists("tolvek.pos"));

    d.write("blocked", "a file, not a directory");
    r = tolvek(
        d, {"--ins", "ins.dat", "--gps", "gps.dat", "--tau", "5", "--output-dir", "blocked/out"});
    EXPECT_EQ(r.exit_code, 12);
    EXPECT_NE(r.err.find("output directory \"blocked/out\""), std::string::npos) << r.err;
}

// Horizontal RMS error of a draped track against the simulator's truth, in
// metres, over the first minute of the window, its last minute and between.
struct EdgeErrors {
    double first, middle, last;
};

EdgeErrors edge_errors(const std::string& pos, const std::string& truth, double t0, double t1) {
    auto key = [](double hours) { return std::lround(hours * 3600.0 * 1000.0); };  // ms
    std::map<long, std::pair<double, double>> at;
    std::istringstream tr(truth);
    for (std::string line; std::getline(tr, line);) {
        std::istringstream v(line);
        double t, lat, lon;
        v >> t >> lat >> lon;
        at[key(t)] = {lat, lon};
    }
    double sum[3] = {0, 0, 0};
    int count[3] = {0, 0, 0};
    std::istringstream in(pos);
    for (std::string line; std::getline(in, line);) {
        double t = std::stod(line.substr(1, 10));
        auto it = at.find(key(t));
        if (it == at.end()) continue;
        double dn = (std::stod(line.substr(11, 12)) - it->second.first) * 111120.0;
        double de = (std::stod(line.substr(23, 13)) - it->second.second) * 111120.0 *
                    std::cos(it->second.first * M_PI / 180.0);
        int part = (t - t0) * 3600.0 < 60.0 ? 0 : (t1 - t) * 3600.0 < 60.0 ? 2 : 1;
        sum[part] += dn * dn + de * de;
        ++count[part];
    }
    return {std::sqrt(sum[0] / count[0]), std::sqrt(sum[1] / count[1]),
            std::sqrt(sum[2] / count[2])};
}

std::string column(const std::string& file, std::size_t from, std::size_t width) {
    std::string out;
    std::istringstream in(file);
    for (std::string line; std::getline(in, line);) out += line.substr(from, width) + "\n";
    return out;
}

// A window in the middle of a flight, where the INS error already grows: with
// a margin the outputs keep to the asked window, and its first and last
// minutes are about as good as its middle instead of carrying the filter's lag.
TEST(CommandLine, MarginCleansTheWindowEdges) {
    Workdir d;
    ASSERT_EQ(
        run_program(
            d, {SIM_BINARY, "--out", d.path().string(), "--duration", "2400", "--ins-rate", "10"},
            "")
            .exit_code,
        0);
    std::vector<std::string> run = {"--ins", "ins.txt",  "--gps", "gps.txt", "--tau",
                                    "30",    "--window", "10:10", "10:30",   "--output-dir"};
    Result plain = tolvek(d, [&] {
        auto a = run;
        a.push_back("plain");
        return a;
    }());
    Result margin = tolvek(d, [&] {
        auto a = run;
        a.insert(a.end(), {"margin", "--margin", "90"});
        return a;
    }());
    ASSERT_EQ(plain.exit_code, 0) << plain.err;
    ASSERT_EQ(margin.exit_code, 0) << margin.err;

    // The asked window only: the same grid times and the same INS records.
    std::string dif = d.read("margin/tolvek.dif"), pos = d.read("margin/tolvek.pos");
    EXPECT_EQ(column(dif, 0, 11), column(d.read("plain/tolvek.dif"), 0, 11));
    EXPECT_EQ(column(pos, 0, 11), column(d.read("plain/tolvek.pos"), 0, 11));
    EXPECT_EQ(dif.substr(0, 11), " 10.1666667");
    const char* count = "number of ins data read in wanted time interval:  12009\n";
    EXPECT_NE(plain.out.find(count), std::string::npos) << plain.out;
    EXPECT_NE(margin.out.find(count), std::string::npos) << margin.out;

    std::string truth = d.read("truth.txt");
    EdgeErrors without = edge_errors(d.read("plain/tolvek.pos"), truth, 10 + 1 / 6.0, 10.5);
    EdgeErrors with = edge_errors(pos, truth, 10 + 1 / 6.0, 10.5);
    EXPECT_GT(without.first, 3 * without.middle);
    EXPECT_GT(without.last, 3 * without.middle);
    EXPECT_LT(with.first, 2.5 * with.middle);
    EXPECT_LT(with.last, 2.5 * with.middle);
    EXPECT_LT(with.first, without.first / 3);
    EXPECT_LT(with.last, without.last / 3);
}

// Standard input a terminal and no arguments: one hint before the dialogue is
// read; standard input a file: not a byte of it.
TEST(CommandLine, HintOnlyAtATerminal) {
    Workdir d;
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    std::string terminal = ::ptsname(master);
    fs::path err = d.path() / ".err";
    pid_t pid = ::fork();
    if (pid == 0) {
        int in = ::open(terminal.c_str(), O_RDONLY);
        int out = ::open("/dev/null", O_WRONLY);
        int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || e < 0 || ::chdir(d.path().c_str()) != 0) ::_exit(127);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(e, 2);
        ::execl(TOLVEK_BINARY, TOLVEK_BINARY, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_EQ(::write(master, "\x04", 1), 1);  // Ctrl-D: the input ends at once
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(master);
    std::string said = read_file(err);
    EXPECT_EQ(WEXITSTATUS(status), 12);
    ASSERT_EQ(lines(said), 2u) << said;
    std::string hint = said.substr(0, said.find('\n'));
    for (const char* says : {"INS file name", "GPS file name", "t0 t1 tshift tau gpshead insalth",
                             "Ctrl-D", "tolvek --help"})
        EXPECT_NE(hint.find(says), std::string::npos) << says;

    Result not_terminal = run_tolvek(d, "");
    EXPECT_EQ(lines(not_terminal.err), 1u) << not_terminal.err;
    EXPECT_EQ(not_terminal.err.find("Ctrl-D"), std::string::npos);
}

}  // namespace
}  // namespace e2e
