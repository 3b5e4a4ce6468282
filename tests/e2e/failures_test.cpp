// Runs that fail: the dialogue, missing or unreadable inputs, outputs that
// cannot be opened, and what each leaves of the outputs and the inputs.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "runner.hpp"

namespace e2e {
namespace {

namespace fs = std::filesystem;

void inputs(const Workdir& d) {
    d.write("gps.txt", sample_gps);
    d.write("ins.txt", sample_ins);
}

// One GGA sentence of a single-receiver fix, without a date sentence.
const std::string gga = "$GPGGA,100000.00,4500.0000,N,00700.0000,E,1,8,1.0,300.0,M,47.5,M,,*57\n";

std::function<void(const Workdir&)> with(std::string gps, std::string ins) {
    return [gps, ins](const Workdir& d) {
        d.write("gps.txt", gps);
        d.write("ins.txt", ins);
    };
}

const std::string bad_gps = "36000 50.0 8.0 100.0\n36001 50.0 8,0x 100.0\n";

std::vector<FailureCase> failure_cases() {
    using namespace std::string_literals;
    return {
        {"gps_missing",
         [](const Workdir& d) { d.write("ins.txt", sample_ins); },
         8,
         {"GPS file \"gps.txt\"", "does not exist"},
         kept,
         kept},
        {"both_missing", [](const Workdir&) {}, 8, {"GPS file \"gps.txt\""}, kept, kept},
        {"ins_missing",
         [](const Workdir& d) { d.write("gps.txt", sample_gps); },
         8,
         {"INS file \"ins.txt\"", "does not exist"},
         kept,
         kept},
        {"gps_directory",
         [](const Workdir& d) {
             d.write("ins.txt", sample_ins);
             fs::create_directory(d.path() / "gps.txt");
         },
         8,
         {"GPS file \"gps.txt\"", "directory"},
         kept,
         kept},
        {"empty_name",
         inputs,
         8,
         {"INS file", "empty"},
         kept,
         kept,
         "   \ngps.txt\n10 10.001 0 5 F F\n"},
        // Control bytes of a name reach standard error escaped.
        {"name_with_escape_sequence",
         inputs,
         8,
         {"INS file \"in\\x1b[2Js.txt\"", "does not exist"},
         kept,
         kept,
         "in\x1b[2Js.txt\ngps.txt\n10 10.001 0 5 F F\n"},
        {"link_loop",
         [](const Workdir& d) {
             d.write("ins.txt", sample_ins);
             fs::create_symlink("loop", d.path() / "gps.txt");
             fs::create_symlink("gps.txt", d.path() / "loop");
         },
         12,
         {"GPS file \"gps.txt\"", "symbolic links"},
         kept,
         kept},
        {"stdin_no_names", inputs, 12, {"standard input"}, kept, kept, ""},
        {"stdin_one_name", inputs, 12, {"standard input"}, kept, kept, "ins.txt\n"},
        {"stdin_short_values",
         inputs,
         12,
         {"standard input"},
         kept,
         kept,
         "ins.txt\ngps.txt\n10 10.001 0\n"},
        {"dialogue_bad_logical",
         inputs,
         4,
         {"standard input", "line 3", "\"Y\""},
         kept,
         kept,
         "ins.txt\ngps.txt\n10 10.001 0 5 Y F\n"},
        {"dialogue_logical_digit",
         inputs,
         4,
         {"standard input", "\"1\""},
         kept,
         kept,
         "ins.txt\ngps.txt\n10 10.001 0 5 1 F\n"},
        // A logical is decided by its first letter, but a control character
        // anywhere in it makes it unreadable, like a number.
        {"dialogue_logical_with_nul",
         inputs,
         4,
         {"standard input", "line 3", "\"F\\x00\""},
         kept,
         kept,
         "ins.txt\ngps.txt\n10 10.001 0 5 F\0 F\n"s},
        {"dialogue_logical_with_cr_inside",
         inputs,
         4,
         {"standard input", "line 3", "\"F\\x0dT\""},
         kept,
         kept,
         "ins.txt\ngps.txt\n10 10.001 0 5 F\rT F\n"},
        {"dialogue_nan",
         inputs,
         4,
         {"\"NaN\""},
         kept,
         kept,
         "ins.txt\ngps.txt\nNaN 10.001 0 5 F F\n"},
        {"dialogue_overflow",
         inputs,
         4,
         {"\"1e999\""},
         kept,
         kept,
         "ins.txt\ngps.txt\n10 1e999 0 5 F F\n"},
        {"gps_bad_value",
         with(bad_gps, sample_ins),
         4,
         {"GPS file \"gps.txt\"", "line 2", "\"0x\""},
         kept,
         kept},
        {"ins_bad_value",
         with(sample_gps, sample_ins + "\n10.001 50 8 100 1 2 3 --4\n"),
         4,
         {"INS file \"ins.txt\"", "line 5", "\"--4\""},
         kept,
         kept},
        {"gps_header_missing",
         with("", sample_ins),
         12,
         {"GPS file \"gps.txt\"", "header"},
         kept,
         kept,
         "ins.txt\ngps.txt\n10 10.001 0 5 T F\n"},
        {"ins_empty",
         with(sample_gps, "\n\n"),
         12,
         {"INS file \"ins.txt\"", "no complete INS record"},
         kept,
         kept},
        {"ins_partial_first_record",
         with(sample_gps, "10.0 50 8 100\n"),
         12,
         {"INS file \"ins.txt\""},
         kept,
         kept},

        // An input named like an output (here, or through a link) is read from
        // its own file throughout: a failure leaves it, and the other output, as
        // they were.
        {"ins_is_the_draped_output_gps_fails",
         [](const Workdir& d) {
             d.write("gps.txt", bad_gps);
             d.write("tolvek.pos", sample_ins);
         },
         4,
         {"GPS file \"gps.txt\""},
         kept,
         kept,
         "tolvek.pos\ngps.txt\n10 10.001 0 5 F F\n"},
        {"gps_is_the_difference_file_ins_fails",
         [](const Workdir& d) {
             d.write("tolvek.dif", sample_gps);
             d.write("ins.txt", sample_ins + "10.001 50 8 100 1 2 3 --4\n");
         },
         4,
         {"INS file \"ins.txt\""},
         kept,
         kept,
         "ins.txt\ntolvek.dif\n10 10.001 0 5 F F\n"},
        {"gps_links_to_the_difference_file_ins_fails",
         [](const Workdir& d) {
             d.write("tolvek.dif", sample_gps);
             fs::create_hard_link(d.path() / "tolvek.dif", d.path() / "gps.txt");
             d.write("ins.txt", sample_ins + "10.001 50 8 100 1 2 3 --4\n");
         },
         4,
         {"INS file \"ins.txt\""},
         kept,
         kept},
        // The file-size limit stops the INS buffer (three records of 56 bytes).
        {"ins_is_a_symbolic_link_to_the_draped_output_buffer_fails",
         [](const Workdir& d) {
             d.write("gps.txt", sample_gps);
             d.write("tolvek.pos", sample_ins);
             fs::create_symlink("tolvek.pos", d.path() / "ins.txt");
         },
         12,
         {"cannot write the INS buffer", "File too large"},
         kept,
         kept,
         sample_dialogue,
         Options{.file_size_limit = 100}},
        {"capacity_stop_with_the_ins_file_as_draped_output",
         [](const Workdir& d) {
             d.write("gps.txt", sample_gps);
             d.write("tolvek.pos", sample_ins);
         },
         16,
         {"too many points"},
         kept,
         0,
         "tolvek.pos\ngps.txt\n0 12 0 5 F F\n"},

        // An output that cannot be opened: neither is changed.
        {"dif_is_directory",
         [](const Workdir& d) {
             inputs(d);
             fs::create_directory(d.path() / "tolvek.dif");
         },
         12,
         {"\"tolvek.dif\"", "Is a directory"},
         kept,
         not_read},
        {"pos_is_directory",
         [](const Workdir& d) {
             inputs(d);
             fs::create_directory(d.path() / "tolvek.pos");
         },
         12,
         {"\"tolvek.pos\"", "Is a directory"},
         not_read,
         kept},
        // A track in no format tolvek reads: which option gives the format.
        {"gps_not_convertible",
         with("not a track\n", sample_ins),
         3,
         {"cannot tell the format of GPS file \"gps.txt\"", "give --gps-from"},
         kept,
         kept,
         "",
         {},
         0,
         {},
         {"--ins", "ins.txt", "--gps", "gps.txt", "--tau", "5"}},
        // The library's advice in tolvek's options.
        {"ins_not_convertible",
         with(sample_gps, "not a track\n"),
         3,
         {"cannot tell the format of INS file \"ins.txt\"",
          "give --ins-from (and --ins-columns for a table)"},
         kept,
         kept,
         "",
         {},
         0,
         {},
         {"--ins", "ins.txt", "--gps", "gps.txt", "--tau", "5"}},
        {"nmea_without_date",
         with(gga, sample_ins),
         3,
         {"no RMC or ZDA sentence gives the date; give it with --date YYYY-MM-DD"},
         kept,
         kept,
         "",
         {},
         0,
         {},
         {"--ins", "ins.txt", "--gps", "gps.txt", "--tau", "5"}},
        {"nmea_fixes_below_quality",
         with(gga, sample_ins),
         4,
         {"1 record of a quality below --min-quality (first at line 1)"},
         kept,
         kept,
         "",
         {},
         0,
         {},
         {"--ins", "ins.txt", "--gps", "gps.txt", "--tau", "5", "--date", "2024-02-05",
          "--min-quality", "fix"}},
        // tolvek's GPS layout holds no quality or deviation to filter by.
        {"deviation_filter_on_tolvek_gps_layout",
         inputs,
         3,
         {"--max-sd: GPS file \"gps.txt\" gives no standard deviations"},
         kept,
         kept,
         "",
         {},
         0,
         {},
         {"--ins", "ins.txt", "--gps", "gps.txt", "--tau", "5", "--max-sd", "1"}},
        // A write-protected old difference file is left as it was: refused
        // when it is opened, or, where the user may write it anyway (root),
        // kept through the failure that follows.
        {"dif_write_protected_gps_fails",
         [](const Workdir& d) {
             d.write("gps.txt", bad_gps);
             d.write("ins.txt", sample_ins);
             d.write("tolvek.dif", old_output);
             fs::permissions(d.path() / "tolvek.dif", fs::perms::owner_read);
         },
         ::geteuid() == 0 ? 4 : 12,
         {::geteuid() == 0 ? "GPS file \"gps.txt\"" : "Permission denied"},
         kept,
         kept},
        // Two names of one file: the lock of the first would pass for another
        // run's, and the two outputs would write over each other.
        {"dif_is_a_symbolic_link_to_pos",
         [](const Workdir& d) {
             inputs(d);
             d.write("tolvek.pos", old_output);
             fs::create_symlink("tolvek.pos", d.path() / "tolvek.dif");
         },
         12,
         {"\"tolvek.pos\" and \"tolvek.dif\" are one file"},
         kept,
         kept},
        {"dif_is_a_hard_link_to_pos",
         [](const Workdir& d) {
             inputs(d);
             d.write("tolvek.pos", old_output);
             fs::create_hard_link(d.path() / "tolvek.pos", d.path() / "tolvek.dif");
         },
         12,
         {"\"tolvek.pos\" and \"tolvek.dif\" are one file"},
         kept,
         kept},
        // Descriptors 0-2, the two inputs, tolvek.pos and its new content:
        // tolvek.dif gets none.
        {"dif_beyond_the_open_files_limit",
         inputs,
         12,
         {"\"tolvek.dif\"", "Too many open files"},
         kept,
         kept,
         sample_dialogue,
         Options{.open_files_limit = 7}},
    };
}

class Failure : public ::testing::TestWithParam<FailureCase> {};

// One diagnostic, its exit code, and only the run's own files changed.
TEST_P(Failure, Diagnosed) {
    check_failure(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, Failure, ::testing::ValuesIn(failure_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Sets or clears the immutable flag of a file; false where that is not
// allowed (it takes CAP_LINUX_IMMUTABLE) or the file system has no such flag.
bool set_immutable(const fs::path& file, bool on) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// An immutable tolvek.dif cannot be opened: both outputs stay as they were.
TEST(ImmutableDif, LeavesBothOutputsAsTheyWere) {
    {
        Workdir probe;
        probe.write("probe", "");
        if (!set_immutable(probe.path() / "probe", true)) GTEST_SKIP() << "no immutable files here";
        set_immutable(probe.path() / "probe", false);
    }
    check_failure({"dif_immutable",
                   [](const Workdir& d) {
                       inputs(d);
                       d.write("tolvek.dif", old_output);
                       ASSERT_TRUE(set_immutable(d.path() / "tolvek.dif", true));
                   },
                   12,
                   {"\"tolvek.dif\"", "Operation not permitted"},
                   kept,
                   kept,
                   sample_dialogue,
                   {},
                   0,
                   [](const Workdir& d) { set_immutable(d.path() / "tolvek.dif", false); }});
}

TEST(CapacityStop, RefusesTwelveHoursWithCode16AndEmptyOutputs) {
    Workdir d;
    inputs(d);
    d.write("tolvek.pos", old_output);
    Result r = run_tolvek(d, "ins.txt\ngps.txt\n0 12 0 5 F F\n");
    EXPECT_EQ(r.exit_code, 16);
    EXPECT_EQ(r.err, "*** too many points, increase maxn\n");
    EXPECT_EQ(r.out, "- TOLVEK -\ndraping time constant INS to GPS (sec):    5.0\n");
    EXPECT_EQ(d.read("tolvek.pos"), "");
    EXPECT_EQ(d.read("tolvek.dif"), "");
    EXPECT_TRUE(d.tmp_is_empty());
}

TEST(CapacityStop, AcceptsOneSecondLess) {
    Workdir d;
    inputs(d);
    Result r = run_tolvek(d, "ins.txt\ngps.txt\n0 11.999722222222222 0 5 F F\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(d.read("tolvek.dif").size(), 43200u * 49u);
}

// The dialogue: names with trailing blanks, values over several lines, echo.
TEST(Dialogue, NamesValuesAndEcho) {
    Workdir d;
    inputs(d);
    d.write("tolvek.dif", old_output + old_output);
    Result spread = run_tolvek(d, "ins.txt   \r\ngps.txt \n10\n\n10.001,\n0 , 5\nF F extra\n");
    EXPECT_EQ(spread.exit_code, 0) << spread.err;
    std::string dif = d.read("tolvek.dif");
    Result one_line = run_tolvek(d, sample_dialogue);
    EXPECT_EQ(spread.out, one_line.out);
    EXPECT_EQ(dif, d.read("tolvek.dif"));
    EXPECT_EQ(dif.size(), 5u * 49u);  // the longer old file keeps nothing
    EXPECT_NE(one_line.out.find("draping time constant INS to GPS (sec):    5.0\n"),
              std::string::npos);
}

// The files a directory holds besides the run's own standard streams.
std::set<std::string> files_in(const Workdir& d) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(d.path()))
        names.insert(entry.path().filename().string());
    names.erase(".tmp");
    names.erase(".io");
    return names;
}

// Outputs that did not exist are not left behind, empty, by a failed run,
// nor is any file their new content was written to.
TEST(NewOutputs, AFailedRunLeavesNone) {
    Workdir d;
    d.write("gps.txt", bad_gps);
    d.write("ins.txt", sample_ins);
    Result r = run_tolvek(d, sample_dialogue);
    EXPECT_EQ(r.exit_code, 4) << r.err;
    EXPECT_EQ(files_in(d), (std::set<std::string>{"gps.txt", "ins.txt"}));
}

// A completed run replaces the files its output names lead to: a link stays
// a link to the new content, and a file keeps its permissions.
TEST(NewOutputs, TakeThePlaceOfTheOldFilesBehindLinks) {
    Workdir d;
    inputs(d);
    fs::create_directory(d.path() / "kept");
    d.write("kept/draped.pos", old_output);
    fs::create_symlink("kept/draped.pos", d.path() / "tolvek.pos");
    d.write("tolvek.dif", old_output);
    const auto protected_mode = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(d.path() / "tolvek.dif", protected_mode);
    Result r = run_tolvek(d, sample_dialogue);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(d.path() / "tolvek.pos"));
    EXPECT_EQ(d.read("kept/draped.pos").size(), 2u * 72u);
    EXPECT_EQ(d.read("tolvek.dif").size(), 5u * 49u);
    EXPECT_EQ(fs::status(d.path() / "tolvek.dif").permissions(), protected_mode);
    EXPECT_EQ(files_in(d),
              (std::set<std::string>{"gps.txt", "ins.txt", "kept", "tolvek.dif", "tolvek.pos"}));
}

// Outputs are rewritten only after the inputs are read whole.
TEST(Dialogue, InsFileNamedLikeTheDrapedOutputIsReadWhole) {
    Workdir d;
    d.write("gps.txt", sample_gps);
    d.write("tolvek.pos", sample_ins);
    Result r = run_tolvek(d, "tolvek.pos\ngps.txt\n10 10.001 0 5 F F\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("number of ins data read in wanted time interval:  2\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(d.read("tolvek.pos").size(), 2u * 72u);
}

}  // namespace
}  // namespace e2e
