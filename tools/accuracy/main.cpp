/*
 * Entry point of tolvek-accuracy. run_command hands the arguments to parse, which runs option over
 * each one to fill Args, then refuses standard input as an input and any mixing of the two forms.
 * check builds accuracy::Inputs from the command line or from a directory's dialogue file, refuses
 * an output that is one of the inputs, and scores the tracks with compare_tracks. It writes the
 * table, any warnings and the summary in one call. check returns 0 when the verdict is ok and 1
 * otherwise.
 */
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/command.hpp"
#include "common/output.hpp"
#include "common/usage.hpp"
#include "report/accuracy/compare.hpp"
#include "report/accuracy/table.hpp"
#include "report/dialogue_file.hpp"
#include "report/tracks.hpp"
#include "tolvek/constants.hpp"
#include "tolvek/exit_codes.hpp"
#include "tolvek/fields.hpp"
#include "tolvek/output.hpp"
#include "tolvek/window_text.hpp"

namespace {

constexpr const char* kUsage =
    R"(usage: tolvek-accuracy --pos FILE --reference FILE [--ins FILE] [--gps FILE]
                       [--window T0 T1] [--tshift S] [--gps-numbered] [--ins-alt-height]
                       [--tau S] [--max-gap S] [-o FILE]
       tolvek-accuracy [--dir DIR] [--truth FILE] [--pos FILE] [--max-gap S] [-o FILE]
       tolvek-accuracy -h | --help | --version

Scores a draped track (tolvek.pos) against a reference trajectory and prints
the RMS of its errors north, east, up and horizontal, its largest errors and
its 1-s jitter, for the whole window and for its first minute, its middle and
its last minute; with --ins and --gps, the same for the raw INS and the GPS
records of the window. The reference is read at its own times and rate and
interpolated linearly to each record's time; records outside the reference or
in a gap of it longer than --max-gap seconds (default 1.5) are left out and
counted. The reference is in tolvek's INS layout (8 values, time in decimal
hours), has 4 values: time in seconds (whole days removed and --tshift
subtracted, as tolvek does with GPS), latitude, longitude, height, or is a
GPS track in any other format tolvek reads (a GNSS solution file, a CSV
table, NMEA), its times taken as those of 4 values. The draped file must be
tolvek.pos as tolvek wrote it: a line of another length, or a last line
without its line end (a file cut short), is refused. --ins and --gps take any
INS or GPS format tolvek reads.

  --window T0 T1    the window: decimal hours, hh:mm[:ss], or seconds of the
                    GPS week, as tolvek's --window (default: the draped
                    file's span)
  --tshift S        seconds subtracted from GPS (and reference) times in seconds
  --gps-numbered    the GPS file has a header line and numbered records
  --ins-alt-height  the raw INS height is the 8th value
  --tau S           the time constant of the run, for the title
  -o, --out FILE    write the report to FILE (default -, standard output);
                    it is written whole or not at all, and never over an input

The second form takes a simulated flight: DIR/dialogue.txt (default DIR is the
current directory) gives the files, window, GPS layout, time shift, INS
height and tau; the reference defaults to DIR/truth.txt and the draped track
to DIR/tolvek.pos. File names in the dialogue are taken relative to DIR.

The verdict judges the draped track against the inputs on their own records:
at the time of each GPS record, and of each raw INS record, the draped error
is that of the draped record at that time or interpolated between the two
around it (at most 2 s apart). The draped track passes when
  - its horizontal RMS is below GPS's, on the GPS records;
  - it is smoother than GPS: its record-to-record change is below half of
    GPS's. That is the RMS of the change of the horizontal error (as a vector)
    from one GPS record to the next, over records at most 2 s apart (a gap
    tells nothing of the noise). GPS noise shows there in full, a slowly
    varying error hardly; both tracks are measured over the same steps, so the
    GPS rate and uneven time stamps do not tilt the comparison;
  - its horizontal RMS is below the raw INS's, on the raw INS records;
  - every INS record of the window but the first is in the draped file, and
    every draped line can be read.
Each rule against an input applies where that input is given and scored.
With neither, nothing is judged: the last line gives the draped horizontal
RMS and says "no verdict".

Exit code 0 when the draped track passes every rule that applies, or when no
rule applies (no verdict); 1 with a WARNING line for each rule it fails; as
tolvek's: 2 for a mistake in the options, 3 when no format fits a file, 4 for
a file that cannot be read or used, 8 for a missing input, 12 when a file
cannot be read or the report cannot be written.
)";

// Holds the options of both forms. direct holds the first form's run (window, tshift, layout
// flags, tau) and the max gap; the first form copies it whole, the second takes only max_gap_s
// from it.
struct Args {
    bool dir_given = false;
    std::filesystem::path dir = ".";
    std::string truth;      // the second form's reference
    std::string reference;  // the first form's
    std::string pos;
    bool direct_only = false;  // an option of the first form only was given
    accuracy::Inputs direct;   // the first form's files and run
    bool window_given = false;
    bool tau_given = false;
    std::string out = "-";
};

// One option with its values at argv[i]; i is moved past them. Returns the
// mistake, or an empty string.
std::string option(const std::vector<std::string_view>& argv, std::size_t& i, Args& a) {
    const auto o = argv[i];
    // Any option outside --dir, --truth, --pos, --max-gap, -o and --out selects the first form; an
    // unknown one sets this too, before it is refused.
    if (o != "--dir" && o != "--truth" && o != "--pos" && o != "--max-gap" && o != "-o" &&
        o != "--out")
        a.direct_only = true;
    // Flags take no value, so they return before the value checks and leave i where it is.
    if (o == "--gps-numbered") return a.direct.run.gpshead = true, "";
    if (o == "--ins-alt-height") return a.direct.run.insalth = true, "";
    // --window takes two values, T0 and T1; every other option takes one.
    const std::size_t values = o == "--window" ? 2 : 1;
    const bool known = o == "--dir" || o == "--truth" || o == "--reference" || o == "--pos" ||
                       o == "--ins" || o == "--gps" || o == "--max-gap" || o == "--tau" ||
                       o == "--window" || o == "--tshift" || o == "-o" || o == "--out";
    if (!known) return tools::not_an_option(o);
    // All values must lie after i: e.g. {"--window", "1"} at i = 0 gives 0 + 2 >= 2, a missing
    // value.
    if (i + values >= argv.size()) return "missing value for " + std::string(o);
    // v is the first value; after i moves, argv[i] is the last, the second value of --window.
    const auto v = argv[i + 1];
    i += values;
    const std::string bad = "bad value for " + std::string(o);
    // --dir takes any value, even an empty one; path values below must not be empty.
    if (o == "--dir") return a.dir_given = true, a.dir = v, "";
    if (o == "-o" || o == "--out") return a.out = v, v.empty() ? bad : "";
    if (o == "--truth") return a.truth = v, v.empty() ? bad : "";
    if (o == "--reference") return a.reference = v, v.empty() ? bad : "";
    if (o == "--pos") return a.pos = v, v.empty() ? bad : "";
    if (o == "--ins") return a.direct.ins_path = v, v.empty() ? bad : "";
    if (o == "--gps") return a.direct.gps_path = v, v.empty() ? bad : "";
    // The gap must parse as a number above zero; 0 or a negative value is bad.
    if (o == "--max-gap")
        return tolvek::parse_number(v, a.direct.max_gap_s) && a.direct.max_gap_s > 0.0 ? "" : bad;
    // tau_given is set even when the number fails, but the error then ends the parse.
    if (o == "--tau")
        return a.tau_given = true, tolvek::parse_number(v, a.direct.run.tau) ? "" : bad;
    if (o == "--window") {
        a.window_given = true;
        auto& run = a.direct.run;
        try {
            // hours_of turns the parsed window into decimal hours; parse errors come back as
            // "--window: " and the message.
            const tolvek::HourWindow w = tolvek::hours_of(tolvek::parse_window(v, argv[i]));
            run.t0 = w.t0;
            run.t1 = w.t1;
        } catch (const tolvek::Error& e) {
            return std::string(o) + ": " + e.what();
        }
        // A window of zero length, T0 equal to T1, is accepted.
        return run.t0 <= run.t1 ? "" : "--window ends before it starts (T1 < T0)";
    }
    // Every other known option has returned above, so only --tshift reaches here.
    if (!tolvek::parse_number(v, a.direct.run.tshift)) return bad;  // --tshift, seconds
    // Converts seconds to hours with per_3600, the unit the run's tshift uses.
    a.direct.run.tshift *= tolvek::per_3600;
    return {};
}

// The first usage mistake, or an empty string. The two forms do not mix:
// --reference goes with the first form's options, --dir and --truth with
// neither.
std::string parse(const std::vector<std::string_view>& argv, Args& args) {
    // option moves i onto the last value it took, and the loop's ++i steps past it.
    for (std::size_t i = 0; i < argv.size(); ++i)
        if (auto mistake = option(argv, i, args); !mistake.empty()) return mistake;
    // Standard input is refused for every input path, since the message notes each file is read
    // more than once.
    for (const auto* input :
         {&args.reference, &args.truth, &args.pos, &args.direct.ins_path, &args.direct.gps_path})
        if (*input == "-")
            return "standard input (-) is no input here: the files are read more than once";
    // With no first-form option the second form is used; with no arguments at all it reads the
    // current directory.
    if (!args.direct_only) return {};
    if (args.dir_given || !args.truth.empty())
        return "--dir and --truth do not go with the options of the first form";
    if (args.reference.empty()) return "--reference FILE is needed with these options";
    return {};
}

// The first form: every file named on the command line.
accuracy::Inputs direct_inputs(const Args& args) {
    // The copy carries the run, the INS and GPS paths and the max gap from the command line.
    accuracy::Inputs in = args.direct;
    in.reference_path = args.reference;
    // Without --pos the draped file is tolvek.pos in the current directory.
    in.pos_path = args.pos.empty() ? "tolvek.pos" : args.pos;
    in.window_given = args.window_given;
    in.tau_given = args.tau_given;
    return in;
}

// The second form: a simulated flight's directory and dialogue.
accuracy::Inputs dir_inputs(const Args& args) {
    accuracy::Inputs in;
    // The run, including window, tshift, GPS layout and file names, comes from the dialogue; its
    // file names are joined to the directory.
    in.run = tools::read_dialogue_file((args.dir / "dialogue.txt").string());
    in.ins_path = (args.dir / in.run.insfile).string();
    in.gps_path = (args.dir / in.run.gpsfile).string();
    // --truth and --pos are taken as given, not relative to the directory.
    in.reference_path = args.truth.empty() ? (args.dir / "truth.txt").string() : args.truth;
    in.pos_path = args.pos.empty() ? (args.dir / "tolvek.pos").string() : args.pos;
    // Only --max-gap carries over from the command line to this form.
    in.max_gap_s = args.direct.max_gap_s;
    in.from_dialogue = true;
    return in;
}

constexpr const char* kName = "tolvek-accuracy";

// Writes the table and the verdict; 1 when the draped track fails it.
int check(const Args& args) {
    auto in = args.direct_only ? direct_inputs(args) : dir_inputs(args);
    std::vector<std::string> inputs = {in.reference_path, in.pos_path, in.ins_path, in.gps_path};
    // In the second form the dialogue file is an input too, so the report may not overwrite it
    // either.
    if (!args.direct_only) inputs.push_back((args.dir / "dialogue.txt").string());
    // Checked before any file is read, so no report is ever written over an input.
    tools::refuse_output_over_input(args.out, inputs);
    in.messages = tools::warnings_on_stderr(kName);
    const auto scores = accuracy::compare_tracks(in);
    std::string report = accuracy::format_table(scores, in);
    const auto verdict = accuracy::judge(scores);
    for (const auto& warning : verdict.warnings) report += warning + "\n";
    // The summary line is added only when every rule passes; on failure the WARNING lines end the
    // report.
    if (verdict.ok()) report += verdict.summary + "\n";
    // The report is built whole in memory and written in one call.
    tolvek::write_file(args.out, report);
    return verdict.ok() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    tools::ignore_broken_pipe();
    // parse fills Args from the arguments; check then runs with the parsed Args and its result
    // becomes the exit code.
    return tools::run_command<Args>({{kName, kUsage}, tolvek::exit_bad_value}, argc, argv, parse,
                                    check);
}
