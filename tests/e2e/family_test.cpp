// The five programs as one family: the same fault gives the same exit code
// and one line on standard error in each, and a failed or killed run leaves
// the directory as it found it (no partial output, no temporary file).

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "runner.hpp"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Every file under the directory with its content, the runs' own standard
// streams left out: what a failed run must leave exactly as it was.
std::map<std::string, std::string> snapshot(const Workdir& d) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(d.path())) {
        const fs::path rel = fs::relative(e.path(), d.path());
        if (*rel.begin() == ".io") continue;
        files[rel.string()] = e.is_regular_file() ? read_file(e.path()) : "(not a file)";
    }
    return files;
}

std::string binary(const std::string& program) {
    static const std::map<std::string, std::string> built = {{"tolvek", TOLVEK_BINARY},
                                                             {"tolvek-convert", CONVERT_BINARY},
                                                             {"tolvek-sim", SIM_BINARY},
                                                             {"tolvek-accuracy", ACCURACY_BINARY},
                                                             {"tolvek-plot", PLOT_BINARY}};
    return built.at(program);
}

// An NMEA sentence with its checksum and line end.
std::string sentence(const std::string& body) {
    unsigned x = 0;
    for (char c : body) x ^= static_cast<unsigned char>(c);
    const char* hex = "0123456789ABCDEF";
    return "$" + body + "*" + hex[x >> 4] + hex[x & 15] + "\r\n";
}

const std::string gga =
    sentence("GPGGA,100000.00,5000.0000,N,00800.0000,E,4,10,0.8,58.75,M,41.25,M,,");

void with_track(const Workdir& d) {
    d.write("gps.txt", sample_gps);
    d.write("ins.txt", sample_ins);
}

// A flight directory of an earlier run, whose files a failed run must keep.
void with_flight(const Workdir& d) {
    fs::create_directory(d.path() / "flight");
    d.write("flight/ins.txt", old_output);
    d.write("flight/gps.txt", old_output);
}

// An NMEA track with a line too long to read (2 MiB) after its first sentence.
void with_long_nmea_line(const Workdir& d) {
    with_track(d);
    d.write("long.nmea", gga + std::string(2u << 20, 'x') + "\n" + gga);
}

// An INS track of `records` at 100 Hz from 10 h on, about 40 bytes a record.
std::string ins_track(long records) {
    std::string ins;
    char time[32];
    for (long k = 0; k < records; ++k) {
        ins.append(time, std::to_chars(time, time + sizeof time, 10.0 + k / 360000.0).ptr);
        ins += " 50.0001 8.0 101.0 1 2 3 0\n";
    }
    return ins;
}

const std::string long_name(256, 'n');  // one byte more than a file name may have

struct FamilyCase {
    const char* name;
    std::vector<std::string> argv;  // the program's name, then its arguments
    std::function<void(const Workdir&)> setup;
    int exit_code;
    std::vector<std::string> says;  // texts of the one line on standard error
    // ulimit -f: 512-byte blocks a file may have (standard error too, so not 0); -1 for none
    int ulimit_blocks = -1;
    int lines_before = 0;  // lines on standard error before the diagnostic
};

std::vector<FamilyCase> family_cases() {
    const auto none = [](const Workdir&) {};
    return {
        // 2: a mistake on the command line, nothing read or written.
        {"tolvek_negative_tau",
         {"tolvek", "--ins", "ins.txt", "--gps", "gps.txt", "--tau", "-60"},
         with_track,
         2,
         {"tolvek: --tau must not be negative", "see tolvek --help"}},
        {"tolvek_help_with_value", {"tolvek", "--help=x"}, none, 2, {"--help takes no value"}},
        {"tolvek_version_extra",
         {"tolvek", "--version", "extra"},
         none,
         2,
         {"--version takes no other argument"}},
        {"tolvek_help_after_options",
         {"tolvek", "--ins", "ins.txt", "--help"},
         with_track,
         2,
         {"--help takes no other argument"}},
        {"convert_version_extra",
         {"tolvek-convert", "--version", "gps.txt"},
         with_track,
         2,
         {"tolvek-convert: --version takes no other argument; see tolvek-convert --help"}},
        {"convert_help_with_value", {"tolvek-convert", "--help=x"}, none, 2, {"--help=x"}},
        {"sim_version_extra",
         {"tolvek-sim", "--version", "extra"},
         none,
         2,
         {"tolvek-sim: --version takes no other argument"}},
        {"sim_help_with_value", {"tolvek-sim", "--help=x"}, none, 2, {"--help=x"}},
        {"accuracy_help_extra",
         {"tolvek-accuracy", "-h", "x"},
         none,
         2,
         {"tolvek-accuracy: -h takes no other argument"}},
        {"plot_version_extra",
         {"tolvek-plot", "x.dif", "--version"},
         none,
         2,
         {"tolvek-plot: --version takes no other argument"}},
        {"sim_tshift_beyond_its_field",
         {"tolvek-sim", "--out", "flight", "--tshift", "1e308"},
         with_flight,
         2,
         {"--tshift must be -86400 to 86400 s"}},
        {"sim_noise_beyond_its_field",
         {"tolvek-sim", "--out", "new", "--gps-noise", "1e308"},
         none,
         2,
         {"--gps-noise must be 0 to 1000 m"}},

        // 8: an input that does not exist, or a name no file can have.
        {"tolvek_name_too_long",
         {"tolvek", "--ins", long_name, "--gps", "gps.txt", "--tau", "5"},
         with_track,
         8,
         {"INS file \"" + long_name + "\" does not exist (its name is too long)"}},
        {"tolvek_longest_name_missing",
         {"tolvek", "--ins", long_name.substr(1), "--gps", "gps.txt", "--tau", "5"},
         with_track,
         8,
         {"does not exist"}},
        {"convert_name_too_long",
         {"tolvek-convert", long_name, "-o", "out.txt"},
         none,
         8,
         {"tolvek-convert: input file", "its name is too long"}},
        {"convert_missing", {"tolvek-convert", "gone.pos"}, none, 8, {"does not exist"}},
        {"accuracy_missing",
         {"tolvek-accuracy", "--pos", "gone.pos", "--reference", "ins.txt"},
         with_track,
         8,
         {"tolvek-accuracy: ", "\"gone.pos\" does not exist"}},
        {"plot_missing",
         {"tolvek-plot", "gone.dif", "-o", "p.svg"},
         none,
         8,
         {"tolvek-plot: ", "\"gone.dif\" does not exist"}},

        // 4: input that cannot be read, named with its file and line.
        {"tolvek_foreign_line_too_long",
         {"tolvek", "--ins", "ins.txt", "--gps", "long.nmea", "--tau", "5"},
         with_long_nmea_line,
         4,
         {"GPS file \"long.nmea\", line 2: a line longer than 1048576 characters"}},
        {"convert_line_too_long",
         {"tolvek-convert", "long.nmea", "-o", "gps.txt"},
         with_long_nmea_line,
         4,
         {"input file \"long.nmea\", line 2: a line longer than 1048576 characters"}},

        // 12: a file that cannot be read or written, with the system's reason.
        {"tolvek_foreign_read_error",
         {"tolvek", "--ins", "/proc/self/mem", "--gps", "gps.txt", "--tau", "5"},
         with_track,
         12,
         {"cannot read INS file \"/proc/self/mem\": Input/output error"}},
        {"convert_full_device",
         {"tolvek-convert", "gps.txt", "-o", "/dev/full"},
         with_track,
         12,
         {"\"/dev/full\": No space left on device"}},
        {"convert_file_size_limit",
         {"tolvek-convert", "--to", "ins", "ins.txt", "-o", "out.txt"},
         [](const Workdir& d) {
             d.write("ins.txt", ins_track(100));
             d.write("out.txt", old_output);
         },
         12,
         {"cannot write output file \"out.txt\": File too large"},
         4},
        {"sim_file_size_limit",
         {"tolvek-sim", "--out", "flight", "--duration", "600", "--formats"},
         with_flight,
         12,
         {"tolvek-sim: cannot write output file \"flight/", "File too large"},
         40},
        {"sim_file_size_limit_new_directory",
         {"tolvek-sim", "--out", "new", "--duration", "600"},
         none,
         12,
         {"File too large"},
         40},
        {"sim_full_device_among_its_outputs",
         {"tolvek-sim", "--out", "flight", "--duration", "600", "--no-truth"},
         [](const Workdir& d) {
             with_flight(d);
             fs::create_symlink("/dev/full", d.path() / "flight/dialogue.txt");
         },
         12,
         {"cannot write output file \"flight/dialogue.txt\": No space left on device"}},
        {"sim_directory_under_a_file",
         {"tolvek-sim", "--out", "ins.txt/flight"},
         with_track,
         12,
         {"cannot create output directory \"ins.txt/flight\": Not a directory"}},
    };
}

class Family : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(Family, SameFaultSameCodeAndNothingChanged) {
    const FamilyCase& c = GetParam();
    Workdir d;
    c.setup(d);
    const auto before = snapshot(d);
    std::vector<std::string> argv = c.argv;
    argv[0] = binary(argv[0]);
    if (c.ulimit_blocks >= 0)
        argv.insert(argv.begin(),
                    {"/bin/sh", "-c",
                     "ulimit -f " + std::to_string(c.ulimit_blocks) + " && exec \"$@\"", "sh"});
    const Result r = run_program(d, argv, "");
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.back(), '\n');
    const std::size_t lines =
        static_cast<std::size_t>(std::count(r.err.begin(), r.err.end(), '\n'));
    EXPECT_EQ(lines, 1u + c.lines_before) << r.err;
    const std::string last = r.err.substr(r.err.rfind('\n', r.err.size() - 2) + 1);
    EXPECT_EQ(last.rfind(c.argv[0] + ": ", 0), 0u) << last;
    for (const auto& text : c.says) EXPECT_NE(last.find(text), std::string::npos) << last;
    EXPECT_EQ(snapshot(d), before);
    EXPECT_TRUE(d.tmp_is_empty());
}

INSTANTIATE_TEST_SUITE_P(Table, Family, ::testing::ValuesIn(family_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A catchable signal in the middle of a write leaves nothing of the run: no
// hidden temporary, no empty file made to hold a lock, the old files as they were.

// True while the process writes a file of `dir` that has no name yet (or a hidden one).
bool writing_new_content(pid_t pid, const fs::path& dir) {
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        const std::string target = fs::read_symlink(fd.path(), ec).string();
        if (!ec &&
            (target.rfind(dir.string() + "/#", 0) == 0 ||
             target.rfind(dir.string() + "/.", 0) == 0) &&
            fs::file_size(fd.path(), ec) > 0)
            return true;
    }
    return false;
}

void terminate_while_writing(const Workdir& d, const std::vector<std::string>& argv,
                             const fs::path& out_dir) {
    const auto before = snapshot(d);
    Launch run(d, argv, "");
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!writing_new_content(run.pid(), out_dir) && run.running() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(writing_new_content(run.pid(), out_dir)) << "the run ended before writing";
    ::kill(run.pid(), SIGTERM);
    EXPECT_EQ(run.wait().exit_code, 128 + SIGTERM);
    EXPECT_EQ(snapshot(d), before);
    EXPECT_TRUE(d.tmp_is_empty());
}

TEST(FamilyInterrupted, SimTerminatedLeavesTheOldFlight) {
    Workdir d;
    with_flight(d);
    terminate_while_writing(
        d, {SIM_BINARY, "--out", "flight", "--duration", "86400", "--ins-rate", "400", "--formats"},
        d.path() / "flight");
}

TEST(FamilyInterrupted, SimTerminatedLeavesNoDirectoryItMade) {
    Workdir d;
    terminate_while_writing(d, {SIM_BINARY, "--out", "new", "--duration", "86400"},
                            d.path() / "new");
}

TEST(FamilyInterrupted, ConvertTerminatedLeavesTheOldOutput) {
    Workdir d;
    d.write("ins.txt", ins_track(1000000));
    d.write("out.txt", old_output);
    terminate_while_writing(d, {CONVERT_BINARY, "--to", "ins", "ins.txt", "-o", "out.txt"},
                            d.path());
}

// Where the file system makes no file without a name, the new content has a
// hidden name beside the output: a signal removes that too.
TEST(FamilyInterrupted, ConvertTerminatedLeavesNoHiddenTemporary) {
#ifdef TOLVEK_SANITIZED
    GTEST_SKIP() << "a preloaded library would come before the sanitizer's runtime";
#endif
    Workdir d;
    d.write("ins.txt", ins_track(1000000));
    d.write("out.txt", old_output);
    ::setenv("LD_PRELOAD", NO_TMPFILE_SHIM, 1);
    terminate_while_writing(d, {CONVERT_BINARY, "--to", "ins", "ins.txt", "-o", "out.txt"},
                            d.path());
    ::unsetenv("LD_PRELOAD");
}

}  // namespace
}  // namespace e2e
