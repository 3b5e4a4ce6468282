// tolvek-accuracy and tolvek-plot fail as tolvek does: one line naming the
// file and what is wrong, tolvek's exit codes, and no file changed or left
// behind by a failed run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "runner.hpp"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The sample flight draped by tolvek, a reference (the INS track itself) and
// the files the cases name.
void drape_sample(const Workdir& d) {
    d.write("gps.txt", sample_gps);
    d.write("ins.txt", sample_ins);
    d.write("dialogue.txt", sample_dialogue);
    ASSERT_EQ(run_tolvek(d, sample_dialogue).exit_code, 0);
    const std::string pos = d.read("tolvek.pos");
    d.write("no_line_end.pos", pos.substr(0, pos.size() - 2));
    d.write("short_line.pos", pos.substr(0, pos.size() - 32) + "\r\n");  // fields missing
    d.write("notes.txt", "flight notes\n");
}

// Every file of the directory and its content.
std::map<std::string, std::string> files_of(const Workdir& d) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(d.path()))
        if (entry.is_regular_file()) files[entry.path().filename()] = read_file(entry.path());
    return files;
}

struct HelperCase {
    const char* name;
    const char* program;
    std::vector<std::string> args;
    int exit_code;
    std::string line;  // held by the one line on standard error
};

void PrintTo(const HelperCase& c, std::ostream* os) {
    *os << c.name;
}

class HelperFailure : public ::testing::TestWithParam<HelperCase> {};

// The one line, the exit code, and every file as it was: none changed, none
// added (a partial picture or report, or a temporary one).
TEST_P(HelperFailure, OneLineAndNothingTouched) {
    const auto& c = GetParam();
    Workdir d;
    drape_sample(d);
    const auto before = files_of(d);
    std::vector<std::string> argv = {c.program};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const Result r = run_program(d, argv, "");
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(c.line), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(files_of(d) == before);
    EXPECT_TRUE(d.tmp_is_empty());
}

const char* const accuracy = ACCURACY_BINARY;
const char* const plot = PLOT_BINARY;

INSTANTIATE_TEST_SUITE_P(
    Table, HelperFailure,
    ::testing::Values(
        HelperCase{"accuracy_last_line_without_end",
                   accuracy,
                   {"--pos", "no_line_end.pos", "--reference", "ins.txt"},
                   4,
                   "tolvek-accuracy: no_line_end.pos: line 2 has no line end: the draped track "
                   "file was cut short"},
        HelperCase{"accuracy_line_with_fields_missing",
                   accuracy,
                   {"--pos", "short_line.pos", "--reference", "ins.txt"},
                   4,
                   "tolvek-accuracy: short_line.pos: not a draped track file: line 2 is 40 "
                   "characters long; expected tolvek.pos lines of 70 columns"},
        HelperCase{"accuracy_not_a_tolvek_output",
                   accuracy,
                   {"--pos", "tolvek.dif", "--reference", "ins.txt"},
                   4,
                   "tolvek.dif: not a draped track file: line 1 is 47 characters long"},
        HelperCase{"accuracy_missing_draped_file",
                   accuracy,
                   {"--pos", "none.pos", "--reference", "ins.txt"},
                   8,
                   "draped file \"none.pos\""},
        HelperCase{"accuracy_missing_reference",
                   accuracy,
                   {"--reference", "none.txt"},
                   8,
                   "reference file \"none.txt\""},
        HelperCase{"accuracy_reference_of_no_format",
                   accuracy,
                   {"--reference", "notes.txt"},
                   3,
                   "cannot tell the format of"},
        HelperCase{"accuracy_report_on_full_disk",
                   accuracy,
                   {"--reference", "ins.txt", "-o", "/dev/full"},
                   12,
                   "tolvek-accuracy: cannot write output file \"/dev/full\": No space left on "
                   "device"},
        HelperCase{"accuracy_report_over_its_input",
                   accuracy,
                   {"--reference", "ins.txt", "-o", "./tolvek.pos"},
                   12,
                   "output file \"./tolvek.pos\" is the input file \"tolvek.pos\"; nothing was "
                   "written"},
        HelperCase{"accuracy_report_in_no_directory",
                   accuracy,
                   {"--reference", "ins.txt", "-o", "none/report.txt"},
                   12,
                   "output file \"none/report.txt\": No such file or directory"},
        HelperCase{"accuracy_window_of_mixed_units",
                   accuracy,
                   {"--reference", "ins.txt", "--window", "10:00", "36010s"},
                   2,
                   "give both bounds in hours (or hh:mm) or both in seconds of the week"},
        HelperCase{"plot_on_full_disk",
                   plot,
                   {"tolvek.dif", "-o", "/dev/full"},
                   12,
                   "tolvek-plot: cannot write output file \"/dev/full\": No space left on device"},
        HelperCase{"plot_over_its_input",
                   plot,
                   {"tolvek.dif", "-o", "tolvek.dif"},
                   12,
                   "output file \"tolvek.dif\" is the input file \"tolvek.dif\""},
        HelperCase{"plot_plan_over_the_gps_file",
                   plot,
                   {"--plan", "gps.txt", "--pos", "tolvek.pos", "--gps", "gps.txt"},
                   12,
                   "output file \"gps.txt\" is the input file \"gps.txt\""},
        HelperCase{"plot_missing_input",
                   plot,
                   {"none.dif", "-o", "out.svg"},
                   8,
                   "difference file \"none.dif\""},
        HelperCase{"plot_plan_of_a_cut_track",
                   plot,
                   {"--plan", "plan.svg", "--pos", "no_line_end.pos", "--gps", "dialogue.txt"},
                   4,
                   "no_line_end.pos: line 2 has no line end"},
        HelperCase{"plot_gps_of_no_format",
                   plot,
                   {"tolvek.dif", "-o", "out.svg", "--gps", "notes.txt"},
                   3,
                   "cannot tell the format of GPS file \"notes.txt\""},
        HelperCase{
            "plot_both_pictures_to_standard_output",
            plot,
            {"tolvek.dif", "-o", "-", "--plan", "-", "--pos", "tolvek.pos", "--gps", "gps.txt"},
            2,
            "-o and --plan name the same output"}),
    [](const auto& info) { return std::string(info.param.name); });

// A report on a standard output that cannot take it is exit 12 with the reason.
TEST(HelperOutput, ReportOnAFullStandardOutput) {
    Workdir d;
    drape_sample(d);
    const Result r = run_program(
        d, {"/bin/sh", "-c", std::string(accuracy) + " --reference ins.txt > /dev/full"}, "");
    EXPECT_EQ(r.exit_code, 12) << r.err;
    EXPECT_EQ(r.err, "tolvek-accuracy: cannot write standard output: No space left on device\n");
}

// A file-size limit fails the write as a full disk does: no cut picture, no
// temporary one, the reason given.
TEST(HelperOutput, FileSizeLimitLeavesNoPicture) {
    Workdir d;
    drape_sample(d);
    const auto before = files_of(d);
    Options limited;
    limited.file_size_limit = 1000;
    const Result r = Launch(d, {plot, "tolvek.dif", "-o", "out.svg"}, "", limited).wait();
    EXPECT_EQ(r.exit_code, 12) << r.err;
    EXPECT_EQ(r.err, "tolvek-plot: cannot write output file \"out.svg\": File too large\n");
    EXPECT_TRUE(files_of(d) == before);
}

// "-" is standard output, and the report goes whole to a file with -o; a
// window given as hh:mm:ss scores as the same window in decimal hours.
TEST(HelperOutput, StandardOutputFilesAndClockTimes) {
    Workdir d;
    drape_sample(d);
    const Result svg = run_program(d, {plot, "tolvek.dif", "-o", "-"}, "");
    ASSERT_EQ(svg.exit_code, 0) << svg.err;
    EXPECT_NE(svg.out.find("<svg"), std::string::npos);
    EXPECT_EQ(svg.out.substr(svg.out.size() - 7), "</svg>\n");

    const Result hours =
        run_program(d, {accuracy, "--reference", "ins.txt", "--window", "10", "10.001"}, "");
    const Result clock = run_program(
        d, {accuracy, "--reference", "ins.txt", "--window", "10:00", "10:00:03.6", "-o", "r.txt"},
        "");
    EXPECT_EQ(hours.exit_code, clock.exit_code) << clock.err;
    EXPECT_EQ(clock.out, "");
    EXPECT_EQ(d.read("r.txt"), hours.out);
}

// The reference and the GPS files come in any format the library reads: a
// CSV table of the GPS track scores as the same track in tolvek's layout, and
// the plan drawn from the GPS file itself is the one drawn from its dialogue.
TEST(HelperInput, TracksInAnyFormatTheLibraryReads) {
    Workdir d;
    drape_sample(d);
    std::string csv = "time,lat,lon,height\n";
    for (const char* row :
         {"36000,50.0,8.0,100.0\n", "36001,50.0,8.0,100.0\n", "36002,50.0,8.0,100.0\n"})
        csv += row;
    d.write("gps.csv", csv);
    const Result plain = run_program(d, {accuracy, "--reference", "gps.txt"}, "");
    const Result table = run_program(d, {accuracy, "--reference", "gps.csv"}, "");
    ASSERT_EQ(table.exit_code, plain.exit_code) << table.err;
    EXPECT_NE(table.out.find("reference: table format, read as a GPS track"), std::string::npos)
        << table.out;
    // Past the title and the reference line, the same table and verdict.
    const auto body = [](const std::string& out) {
        return out.substr(out.find('\n', out.find('\n') + 1));
    };
    EXPECT_EQ(body(table.out), body(plain.out));

    for (const char* gps : {"dialogue.txt", "gps.csv"}) {
        const Result r = run_program(
            d, {plot, "--plan", std::string(gps) + ".svg", "--pos", "tolvek.pos", "--gps", gps},
            "");
        ASSERT_EQ(r.exit_code, 0) << r.err;
    }
    EXPECT_EQ(d.read("gps.csv.svg"), d.read("dialogue.txt.svg"));
}

}  // namespace
}  // namespace e2e
