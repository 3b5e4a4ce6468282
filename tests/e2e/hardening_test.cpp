// The built tool against hostile input and a hostile environment: broken
// links, unwritable outputs, binary garbage, endless lines, extreme values,
// resource limits, two runs at once and a kill in the middle of a run.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "runner.hpp"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string& gps = sample_gps;
const std::string& ins = sample_ins;
const std::string& dialogue = sample_dialogue;
constexpr std::size_t dif_line = 49;
constexpr std::size_t pos_line = 72;
constexpr std::size_t huge = 24u << 20;      // a line far longer than the tool's 1 MiB blocks
constexpr std::size_t read_block = 1 << 20;  // the longest value or whole line the tool reads

// The sample GPS seconds in the numbered layout, after a header line.
const std::string numbered_gps =
    "1 50.0 8.0 100.0 36000\n2 50.0 8.0 100.0 36001\n3 50.0 8.0 100.0 36002\n";
// The sample GPS with its first time written in `width` characters.
std::string gps_with_time_of(std::size_t width) {
    return std::string(width - 5, '0') + gps;
}
// The same with its first height written in `width` characters before a CR LF.
std::string gps_with_height_of(std::size_t width) {
    return "36000 50.0 8.0 " + std::string(width - 5, '0') + "100.0\r\n" +
           gps.substr(gps.find('\n') + 1);
}

// Every line of an output file has its fixed length and ends in CR LF.
void expect_lines(const std::string& text, std::size_t length) {
    ASSERT_EQ(text.size() % length, 0u);
    for (std::size_t i = 0; i < text.size(); i += length) {
        EXPECT_EQ(text.find_first_of("\r\n", i), i + length - 2) << text.substr(i, length);
        EXPECT_EQ(text.compare(i + length - 2, 2, "\r\n"), 0);
    }
}

// ---------------------------------------------------------------------------
// Runs that must be refused with one readable line and a documented code.

void write_inputs(const Workdir& d, const std::string& g, const std::string& i) {
    d.write("gps.txt", g);
    d.write("ins.txt", i);
}

std::function<void(const Workdir&)> inputs(std::string g, std::string i) {
    return [g, i](const Workdir& d) { write_inputs(d, g, i); };
}

// A full device (every write fails with ENOSPC) under `name` in the test's own
// directory. A link to /dev/full would share that name with every process of
// the machine, and one running as root may replace it (a program that writes
// its output under a temporary name and renames it over /dev/full does), so
// the device is made here where that is allowed; elsewhere (not root, or a
// file system without devices) only root could replace /dev/full.
void make_full_device(const Workdir& d, const char* name) {
    const fs::path p = d.path() / name;
    if (::mknod(p.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) == 0) {
        const int fd = ::open(p.c_str(), O_WRONLY);
        const bool full = fd >= 0 && ::write(fd, "x", 1) < 0 && errno == ENOSPC;
        if (fd >= 0) ::close(fd);
        if (full) return;
        fs::remove(p);
    }
    fs::create_symlink("/dev/full", p);
}

std::function<void(const Workdir&)> output_on_full_device(const char* name) {
    return [name](const Workdir& d) {
        write_inputs(d, gps, ins);
        make_full_device(d, name);
    };
}

std::string long_ins_track(std::size_t bytes);

std::vector<FailureCase> refusals() {
    using namespace std::string_literals;
    return {
        {"gps_dangling_link",
         [](const Workdir& d) {
             d.write("ins.txt", ins);
             fs::create_symlink("gone.txt", d.path() / "gps.txt");
         },
         8,
         {"GPS file \"gps.txt\"", "does not exist"},
         kept,
         kept},
        {"ins_dangling_link",
         [](const Workdir& d) {
             d.write("gps.txt", gps);
             fs::create_symlink("/nonexistent/ins.txt", d.path() / "ins.txt");
         },
         8,
         {"INS file \"ins.txt\"", "does not exist"},
         kept,
         kept},
        // One output fails: the other one, written whole beside its name, is
        // not put in place either.
        {"pos_unwritable",
         output_on_full_device("tolvek.pos"),
         12,
         {"\"tolvek.pos\""},
         not_read,
         kept},
        {"dif_unwritable",
         output_on_full_device("tolvek.dif"),
         12,
         {"\"tolvek.dif\""},
         kept,
         not_read},
        // A file-size limit fails the write like a full disk, past the first
        // block of the draped file: neither output changes. The window goes
        // on 250 s past the GPS track, which is warned about.
        {"pos_over_the_file_size_limit",
         [](const Workdir& d) { write_inputs(d, gps, long_ins_track(1300000)); },
         12,
         {"cannot write output file \"tolvek.pos\"", "File too large"},
         kept,
         kept,
         "ins.txt\ngps.txt\n10 10.07 0 5 F F\n",
         Options{.file_size_limit = 1536 * 1024},
         1},
        // The INS file named like the draped output is read in full, and the
        // failure while writing leaves it whole.
        {"ins_named_like_the_draped_output_over_the_file_size_limit",
         [](const Workdir& d) {
             d.write("gps.txt", gps);
             d.write("tolvek.pos", long_ins_track(1300000));
         },
         12,
         {"cannot write output file \"tolvek.pos\"", "File too large"},
         kept,
         kept,
         "tolvek.pos\ngps.txt\n10 10.07 0 5 F F\n",
         Options{.file_size_limit = 1536 * 1024},
         1},
        // Without --window a stream is copied to be read twice: the copy ends
        // at its first unreadable line, as reading it once would, instead of
        // filling the temporary directory (the file-size limit only guards
        // the machine should it not).
        {"gps_endless_zeros_numbered_without_window",
         inputs(gps, ins),
         4,
         {"GPS file \"/dev/zero\"", "line 1", "a line longer than 1048576 characters"},
         kept,
         kept,
         "",
         Options{.file_size_limit = 64 << 20},
         0,
         {},
         {"--ins", "ins.txt", "--gps", "/dev/zero", "--gps-numbered", "--tau", "5"}},
        {"ins_endless_zeros_without_window",
         inputs(gps, ins),
         4,
         {"INS file \"/dev/zero\"", "line 1", "a value longer than 1048576 characters"},
         kept,
         kept,
         "",
         Options{.file_size_limit = 64 << 20},
         0,
         {},
         {"--ins", "/dev/zero", "--ins-from", "ins", "--gps", "gps.txt", "--tau", "5"}},
        // A failure after a warning: the diagnostic is still the last line.
        {"warning_then_failure",
         [](const Workdir& d) {
             write_inputs(d, "50000 50.0 8.0 100.0\n", ins);
             make_full_device(d, "tolvek.pos");
         },
         12,
         {"\"tolvek.pos\""},
         not_read,
         kept,
         dialogue,
         {},
         1},
        {"gps_nul_bytes",
         inputs("36000 50.0 8.0 100.0\n36001 50.0\0\x01 8.0 100.0\n"s, ins),
         4,
         {"GPS file \"gps.txt\"", "line 2", "\"50.0\\x00\\x01\""},
         kept,
         kept},
        {"ins_binary_garbage",
         inputs(gps, "10.0 50 8 100 1 2 3 0\n10.0003 \xff\xfe\x80garbage 8 100 1 2 3 0\n"),
         4,
         {"INS file \"ins.txt\"", "line 2", "\"\\xff\\xfe\\x80garbage\""},
         kept,
         kept},
        {"ins_nul_line",
         inputs(gps, ins + std::string(100, '\0') + "\n"),
         4,
         {"INS file \"ins.txt\"", "line 4", "\\x00\\x00", "..."},
         kept,
         kept},
        // A CR not followed by LF is not a line end: it joins two values into one.
        {"gps_cr_only_line_ends",
         inputs("36000 50.0 8.0 100.0\r36001 50.0 8.0 100.0\r", ins),
         4,
         {"GPS file \"gps.txt\"", "line 1", "\"100.0\\x0d36001\""},
         kept,
         kept},
        {"ins_cr_only_line_ends",
         inputs(gps, "10.0 50 8 100 1 2 3 0\r10.0003 50 8 100 1 2 3 0\r"),
         4,
         {"INS file \"ins.txt\"", "line 1", "\"0\\x0d10.0003\""},
         kept,
         kept},
        {"ins_beyond_double_range",
         inputs(gps, "10.0 50 8 1e400 1 2 3 0\n"),
         4,
         {"INS file \"ins.txt\"", "line 1", "\"1e400\"", "range"},
         kept,
         kept},
        {"gps_beyond_double_range",
         inputs("36000 -1D400 8.0 100.0\n", ins),
         4,
         {"GPS file \"gps.txt\"", "\"-1D400\"", "range"},
         kept,
         kept},
        {"gps_endless_value",
         [](const Workdir& d) { write_inputs(d, gps + std::string(huge, '7'), ins); },
         4,
         {"GPS file \"gps.txt\"", "line 4", "a value longer than", "..."},
         kept,
         kept},
        // One character past the block: refused with the limit that was passed.
        {"gps_value_one_past_the_block",
         inputs(gps_with_height_of(read_block + 1), ins),
         4,
         {"GPS file \"gps.txt\"", "line 1", "a value longer than 1048576 characters"},
         kept,
         kept},
        {"gps_header_one_past_the_block",
         inputs(std::string(read_block + 1, 'h') + "\n" + numbered_gps, ins),
         4,
         {"GPS file \"gps.txt\"", "line 1", "a line longer than 1048576 characters"},
         kept,
         kept,
         "ins.txt\ngps.txt\n10 10.001 0 5 T F\n"},
        {"name_line_one_past_the_block",
         inputs(gps, ins),
         4,
         {"standard input", "line 1", "a line longer than 1048576 characters"},
         kept,
         kept,
         "ins.txt" + std::string(read_block + 1 - 7, ' ') + "\ngps.txt\n10 10.001 0 5 F F\n"},
        {"ins_endless_blanks",
         [](const Workdir& d) { write_inputs(d, gps, std::string(huge, ' ')); },
         12,
         {"INS file \"ins.txt\"", "no complete INS record"},
         kept,
         kept},
    };
}

class Refused : public ::testing::TestWithParam<FailureCase> {};

// One readable line, its exit code, and nothing left behind.
TEST_P(Refused, Cleanly) {
    check_failure(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, Refused, ::testing::ValuesIn(refusals()),
                         [](const auto& info) { return std::string(info.param.name); });

// The block is the limit, not less: a value and whole lines exactly as long,
// even with a CR LF after them, are read, and the run is the usual one.
TEST(BlockLimit, ValueAndLinesAsLongAsTheBlockAreRead) {
    struct Case {
        const char* name;
        std::string gps, dialogue;
    } cases[] = {
        {"value", gps_with_time_of(read_block), dialogue},
        {"value_before_cr_lf", gps_with_height_of(read_block), dialogue},
        {"gps_header_line", std::string(read_block, 'h') + "\r\n" + numbered_gps,
         "ins.txt\ngps.txt\n10 10.001 0 5 T F\n"},
        {"name_line", gps,
         "ins.txt" + std::string(read_block - 7, ' ') + "\r\ngps.txt\n10 10.001 0 5 F F\n"},
    };
    Workdir usual;
    write_inputs(usual, gps, ins);
    Result want = run_tolvek(usual, dialogue);
    ASSERT_EQ(want.exit_code, 0) << want.err;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workdir d;
        write_inputs(d, c.gps, ins);
        Result r = run_tolvek(d, c.dialogue);
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, want.out);
        EXPECT_EQ(d.read("tolvek.pos"), usual.read("tolvek.pos"));
        EXPECT_EQ(d.read("tolvek.dif"), usual.read("tolvek.dif"));
    }
}

// ---------------------------------------------------------------------------
// Extreme values that are numbers: the run completes and a field that cannot
// hold a value shows asterisks.

struct Extreme {
    const char* name;
    std::string gps, ins, values;
    int exit_code;
    std::string err;   // the whole of standard error
    std::string file;  // "stdout", "tolvek.pos" or "tolvek.dif"
    std::string shows;
};

const std::string no_difference =
    "tolvek: warning: the window holds no INS-GPS difference; the INS track is written "
    "uncorrected\n";

std::string ins_at_latitude(const std::string& lat) {
    std::string track;
    for (const char* time : {"10.0", "10.0002777777777778", "10.0005555555555556"})
        track += std::string(time) + " " + lat + " 8.0 101.0 1 2 3 0\n";
    return track;
}

std::vector<Extreme> extremes() {
    return {
        {"gps_time_1e308", "1e308 50 8 100\n", ins, "10 10.001 0 5 F F", 0, no_difference, "stdout",
         "GPS data start (dechr and sec): " + std::string(20, '*') + "\n"},
        // A difference beyond the missing marker counts as missing.
        {"ins_latitude_1e308", gps, ins_at_latitude("1e308"), "10 10.001 0 5 F F", 0, no_difference,
         "tolvek.dif", " 10.0000000       0.000       0.000       1.000\r\n"},
        {"ins_latitude_1e9", gps, ins_at_latitude("1e9"), "10 10.001 0 5 F F", 0, "", "tolvek.dif",
         " 10.0000000************       0.000       1.000\r\n"},
        // Below the smallest normal double: read as the nearest value, printed as zero.
        {"ins_subnormal", gps,
         "10.0 50 8 101 1 2 3 0\n10.0002777777777778 50 8 101 1e-320 -1e-320 -4.9e-324 0\n"
         "10.0005555555555556 50 8 101 1 2 3 0\n",
         "10 10.001 0 5 F F", 0, "", "tolvek.pos", "   0.000   0.000    0.000\r\n"},
        {"window_spans_the_doubles", gps, ins, "-1e308 1e308 0 5 F F", 16,
         "*** too many points, increase maxn\n", "stdout", "- TOLVEK -\n"},
        {"window_reversed_across_the_doubles", gps, ins, "1e308 -1e308 0 5 F F", 0,
         "tolvek: warning: the window ends (t1 = -1e+308 h) before it starts (t0 = 1e+308 h); "
         "were its start and end swapped?\n" +
             no_difference,
         "stdout", "number of ins data read in wanted time interval:  0\n"},
        {"window_of_one_point_far_out", gps, ins, "1e300 1e300 0 5 F F", 0,
         "tolvek: warning: the window 1e+300 h to 1e+300 h holds no INS record (the records of "
         "INS file \"ins.txt\" run from 10 h to 10.000555555555556 h); tolvek.pos is empty\n" +
             no_difference,
         "stdout", "number of ins data read in wanted time interval:  0\n"},
        {"tau_1e308", gps, ins, "10 10.001 -1e308 1e308 F F", 0, no_difference, "stdout",
         "draping time constant INS to GPS (sec): ******\n"},
        // 1/(2 tau) overflows, so the filter's coefficients are NaN: said, not silent.
        {"tau_subnormal", gps, ins, "10 10.001 0 1e-320 F F", 0,
         "tolvek: warning: the time constant is too small for the smoothing filter (its "
         "coefficients are not finite): the smoothing produced no finite value, so the "
         "differences and the draped track are written as asterisks\n",
         "tolvek.dif", " 10.0000000************************************\r\n"},
    };
}

class ExtremeValue : public ::testing::TestWithParam<Extreme> {};

TEST_P(ExtremeValue, CompletesWithFixedColumns) {
    const Extreme& c = GetParam();
    Workdir d;
    write_inputs(d, c.gps, c.ins);
    Result r = run_tolvek(d, "ins.txt\ngps.txt\n" + c.values + "\n");
    EXPECT_EQ(r.exit_code, c.exit_code);
    EXPECT_EQ(r.err, c.err);
    std::string pos = d.read("tolvek.pos");
    std::string dif = d.read("tolvek.dif");
    expect_lines(pos, pos_line);
    expect_lines(dif, dif_line);
    const std::string& shown = c.file == "stdout" ? r.out : c.file == "tolvek.pos" ? pos : dif;
    EXPECT_NE(shown.find(c.shows), std::string::npos) << c.file << ":\n" << shown;
    EXPECT_TRUE(d.tmp_is_empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ExtremeValue, ::testing::ValuesIn(extremes()),
                         [](const auto& info) { return std::string(info.param.name); });

// A record followed by millions of values on its line: the rest of the line
// is passed over in bounded time and the run completes.
TEST(EndlessLine, RestOfAnInsRecordLineIsSkipped) {
    Workdir d;
    std::string line = "10.0008333333333333 50.0001 8.0 101.0 1 2 3 0";
    while (line.size() < huge) line += " 1.5";
    write_inputs(d, gps, ins + line);
    auto start = std::chrono::steady_clock::now();
    Result r = Launch(d, {TOLVEK_BINARY}, dialogue).wait(60s);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("number of ins data read in wanted time interval:  3\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(d.read("tolvek.pos").size(), 3 * pos_line);
    EXPECT_TRUE(d.tmp_is_empty());
}

// ---------------------------------------------------------------------------
// Consoles and outputs that are not ordinary files.

struct Destination {
    const char* name;
    bool stdout_unread;
    const char* null_output;  // an output file linked to /dev/null, or nullptr
    long pos_size, dif_size;
};

class UnusualDestination : public ::testing::TestWithParam<Destination> {};

// The files are the product: a console nobody reads does not stop the run,
// and an output that is a device gets the lines without being cut.
TEST_P(UnusualDestination, RunCompletes) {
    const Destination& c = GetParam();
    Workdir d;
    write_inputs(d, gps, ins);
    if (c.null_output != nullptr) fs::create_symlink("/dev/null", d.path() / c.null_output);
    Result r =
        Launch(d, {TOLVEK_BINARY}, dialogue, Options{.stdout_unread = c.stdout_unread}).wait(60s);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
    for (auto [name, size] :
         {std::pair{"tolvek.pos", c.pos_size}, std::pair{"tolvek.dif", c.dif_size}}) {
        if (size != not_read) {
            EXPECT_EQ(static_cast<long>(d.read(name).size()), size) << name;
        }
    }
    EXPECT_TRUE(d.tmp_is_empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnusualDestination,
    ::testing::Values(Destination{"stdout_unread", true, nullptr, 2 * pos_line, 5 * dif_line},
                      Destination{"pos_to_dev_null", false, "tolvek.pos", not_read, 5 * dif_line},
                      Destination{"dif_to_dev_null", false, "tolvek.dif", 2 * pos_line, not_read}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A killed run leaves nothing behind but its inputs and outputs, and the
// outputs never mix its lines with those of an earlier run.

// An INS track at 100 Hz from 10 h on, about `bytes` long.
std::string long_ins_track(std::size_t bytes) {
    std::string text;
    text.reserve(bytes + 128);
    char time[32];
    for (long k = 0; text.size() < bytes; ++k) {
        char* end = std::to_chars(time, time + sizeof time, 10.0 + k / 360000.0).ptr;
        text.append(time, end);
        text += " 50.0001 8.0 101.0 1 2 3 0\n";
    }
    return text;
}

// The size of the file the tool holds open in `dir`, or -1 while it holds none.
long long open_file_size_in(pid_t pid, const fs::path& dir) {
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        fs::path target = fs::read_symlink(fd.path(), ec);
        if (ec || target.string().rfind(dir.string() + "/", 0) != 0) continue;
        struct stat st;
        if (::stat(fd.path().c_str(), &st) == 0) return st.st_size;
    }
    return -1;
}

// Kills the run as soon as `ready` holds, while its INS buffer holds data.
void kill_when(Launch& run, const std::function<bool()>& ready) {
    auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!ready() && run.running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(ready()) << "the run ended before the moment to kill it";
    ASSERT_GT(open_file_size_in(run.pid(), run.dir().tmp()), 0) << "no INS buffer with data";
    ::kill(run.pid(), SIGKILL);
    EXPECT_EQ(run.wait().exit_code, 128 + SIGKILL);
    EXPECT_TRUE(run.dir().tmp_is_empty());
    const std::set<std::string> allowed = {".tmp",    ".io",     "tolvek.pos",
                                           "gps.txt", "ins.txt", "tolvek.dif"};
    for (const auto& entry : fs::directory_iterator(run.dir().path()))
        EXPECT_TRUE(allowed.count(entry.path().filename().string())) << entry.path();
}

const std::string long_window = "ins.txt\ngps.txt\n10 11.9 0 5 F F\n";

TEST(Interrupted, KillWhileReadingLeavesNoTemporaryFile) {
    Workdir d;
    write_inputs(d, gps, long_ins_track(16u << 20));
    Launch run(d, {TOLVEK_BINARY}, long_window);
    kill_when(run, [&] { return open_file_size_in(run.pid(), d.tmp()) > 0; });
}

// The size of the new content of an output that the tool is writing in
// `dir`, a file without a name (or a hidden one), or -1 while there is none.
long long new_output_size_in(pid_t pid, const fs::path& dir) {
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        const std::string target = fs::read_symlink(fd.path(), ec).string();
        if (ec || (target.rfind(dir.string() + "/#", 0) != 0 &&
                   target.rfind(dir.string() + "/.tolvek.", 0) != 0))
            continue;
        struct stat st;
        if (::stat(fd.path().c_str(), &st) == 0) return st.st_size;
    }
    return -1;
}

TEST(Interrupted, KillWhileWritingLeavesTheOldOutputs) {
    Workdir d;
    write_inputs(d, gps, long_ins_track(16u << 20));
    const std::string old_pos(32u << 20, 'o');  // longer than this run's output
    d.write("tolvek.pos", old_pos);
    d.write("tolvek.dif", old_output);
    Launch run(d, {TOLVEK_BINARY}, long_window);
    kill_when(run, [&] { return new_output_size_in(run.pid(), d.path()) > 0; });
    EXPECT_TRUE(d.read("tolvek.pos") == old_pos);
    EXPECT_EQ(d.read("tolvek.dif"), old_output);
    // The killed run's locks went with it.
    Result next = run_tolvek(d, long_window);
    EXPECT_EQ(next.exit_code, 0) << next.err;
}

// ---------------------------------------------------------------------------
// Two runs in one directory, and a run without memory.

// True while the process holds `file` open.
bool holds_open(pid_t pid, const fs::path& file) {
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        if (fs::read_symlink(fd.path(), ec) == file) return true;
    }
    return false;
}

// The second run finds the outputs locked while the first is reading its
// INS file: it ends at once and leaves the first run's files alone. A run
// after the first has ended runs as usual, with the first one's results.
TEST(TwoRuns, TheSecondStopsWithoutTouchingTheFirstOnesFiles) {
    Workdir d;
    write_inputs(d, gps, long_ins_track(32u << 20));
    d.write("tolvek.pos", old_output);
    Launch first(d, {TOLVEK_BINARY}, long_window);
    auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!holds_open(first.pid(), d.path() / "tolvek.dif") && first.running() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);

    Result second = run_tolvek(d, long_window);
    ASSERT_TRUE(first.running()) << "the first run ended before the second: no overlap";
    EXPECT_EQ(second.exit_code, 12);
    EXPECT_EQ(second.err,
              "tolvek: another run is writing output file \"tolvek.pos\"; it was left "
              "unchanged\n");

    Result one = first.wait();
    EXPECT_EQ(one.exit_code, 0) << one.err;
    std::string pos = d.read("tolvek.pos");
    std::string dif = d.read("tolvek.dif");
    expect_lines(pos, pos_line);
    expect_lines(dif, dif_line);

    Result after = run_tolvek(d, long_window);
    EXPECT_EQ(after.exit_code, 0) << after.err;
    EXPECT_EQ(after.out, one.out);
    EXPECT_TRUE(d.read("tolvek.pos") == pos);
    EXPECT_TRUE(d.read("tolvek.dif") == dif);
    EXPECT_TRUE(d.tmp_is_empty());
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;  // the sanitizers reserve far more address space
#else
constexpr bool sanitized = false;
#endif

// With the address space for the program but not for a twelve-hour grid
// beside its blocks: said as such, with the exit code of a failed run.
TEST(OutOfMemory, SaysSo) {
    if (sanitized) GTEST_SKIP() << "address space limits do not apply under the sanitizers";
    check_failure({"out_of_memory",
                   [](const Workdir& d) { write_inputs(d, gps, ins); },
                   12,
                   {"tolvek: out of memory"},
                   kept,
                   kept,
                   "ins.txt\ngps.txt\n0 11.99 0 5 F F\n",
                   Options{.memory_limit = 10 << 20}});
}

}  // namespace
}  // namespace e2e
