/*
 * The tolvek-plot command line. parse fills Args from the arguments and checks them with
 * incomplete, and draw then makes the difference plot, the plan view or both; run_command drives
 * the two with the usage text and name. Every input is read and both pictures are rendered in
 * memory before any file is written, so a refused input leaves no picture. Output names are
 * checked against all inputs first.
 */
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/command.hpp"
#include "common/output.hpp"
#include "report/plot/dif_file.hpp"
#include "report/plot/gaps.hpp"
#include "report/plot/labels.hpp"
#include "report/plot/plan_data.hpp"
#include "report/plot/plan_svg.hpp"
#include "report/plot/removed.hpp"
#include "report/plot/svg_plot.hpp"
#include "report/tracks.hpp"
#include "tolvek/exit_codes.hpp"
#include "tolvek/fields.hpp"
#include "tolvek/output.hpp"

namespace {

constexpr const char* kUsage = R"(usage: tolvek-plot FILE [SECOND] -o OUT.svg [options]
       tolvek-plot --plan PLAN.svg --pos tolvek.pos --gps GPS
       tolvek-plot -h | --help | --version

Plots the north, east and up INS-minus-GPS differences of a tolvek.dif file in
three stacked panels against time. An optional second file (typically a run
with tau = 0, the raw differences) is drawn underneath the first. Files that
are not difference files are refused, and so is a draped track that tolvek
did not write whole. A picture is written whole or not at all, never over an
input; - as FILE or OUT is standard input or output.

  -o, --out FILE     SVG file of the differences
  --label1 TEXT      legend text of the first file (default: its folder and
                     name, such as run1/tolvek.dif)
  --label2 TEXT      legend text of the second file (default: the same)
  --title TEXT       title (default: INS minus GPS differences)
  --gps GPS          a GPS file in any format tolvek reads, or a dialogue
                     file, whose GPS file is read in its layout and time
                     shift: its outages are shaded in the panels (gaps
                     between GPS records longer than 1.5 times the usual
                     spacing and at least 1.5 s), and its positions are
                     drawn in the plan view
  --tshift S         seconds subtracted from the times of a GPS file given
                     to --gps (a dialogue gives its own)
  --removed          add a panel of what the smoothing removed: SECOND (the
                     tau = 0 run) minus FILE, north, east and up
  --clock            label the time axis hh:mm instead of decimal hours
  --plan FILE        SVG file of a plan view: the draped track of --pos and
                     the GPS positions of --gps in metres east and north of
                     the first GPS position, outages (seconds without a GPS
                     record) in red along the track
  --pos FILE         the draped track (tolvek.pos) of the plan view
  -h, --help         show this text
  --version          show the version

Exit codes as tolvek's: 0 done, 2 a mistake in the options, 3 no format fits
the GPS file, 4 a file that cannot be read or drawn, 8 a missing input, 12 a
file that cannot be read, or a picture that cannot be written (the system's
reason given) or would replace an input.
)";

constexpr const char* kName = "tolvek-plot";

// labels[k] belongs to files[k], and an empty label falls back to the file's folder label.
// tshift_given records whether --tshift appeared, because a shift of zero is also a valid value.
struct Args {
    std::vector<std::string> files;
    std::string out;
    std::string labels[2];
    std::string title = "INS minus GPS differences";
    std::string gps;
    double tshift_hours = 0.0;
    bool tshift_given = false;
    bool removed = false;
    bool clock = false;
    std::string plan;
    std::string pos;
};

// Options that take no value.
bool flag(std::string_view arg, Args& a) {
    if (arg == "--removed")
        a.removed = true;
    else if (arg == "--clock")
        a.clock = true;
    else
        return false;
    return true;
}

// --tshift: seconds, kept in hours as tolvek keeps it.
bool tshift(const std::string& value, Args& a) {
    double seconds;
    if (!tolvek::parse_number(value, seconds)) return false;
    // For example, --tshift 18 becomes 0.005 h.
    a.tshift_hours = seconds * (1.0 / 3600.0);
    a.tshift_given = true;
    return true;
}

bool option(std::string_view arg, const std::string& value, Args& a) {
    if (arg == "-o" || arg == "--out")
        a.out = value;
    else if (arg == "--label1")
        a.labels[0] = value;
    else if (arg == "--label2")
        a.labels[1] = value;
    else if (arg == "--title")
        a.title = value;
    else if (arg == "--gps")
        a.gps = value;
    else if (arg == "--plan")
        a.plan = value;
    else if (arg == "--pos")
        a.pos = value;
    else
        return false;
    return true;
}

// Each plot asked for has its inputs, and every input has its plot: the
// first thing missing, or an empty string.
std::string incomplete(const Args& a) {
    const bool plan = !a.plan.empty();
    // With --plan alone no .dif file is needed, but once -o is given the difference plot needs
    // one.
    if (a.files.empty() && (!plan || !a.out.empty())) return "missing the .dif file to plot";
    if (!a.files.empty() && a.out.empty()) return "missing -o";
    if (a.removed && a.files.size() != 2)
        return "--removed needs SECOND, the tau = 0 run's .dif file";
    if (plan && a.pos.empty()) return "--plan needs --pos";
    if (plan && a.gps.empty()) return "--plan needs --gps";
    if (!plan && !a.pos.empty()) return "--pos without --plan";
    if (a.tshift_given && a.gps.empty()) return "--tshift without --gps";
    // The two names are compared as given.
    if (plan && a.plan == a.out) return "-o and --plan name the same output";
    return {};
}

// The first usage mistake, or an empty string when the arguments are usable.
std::string parse(const std::vector<std::string_view>& argv, Args& a) {
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const auto arg = argv[i];
        // A word that does not start with '-' is a file, and a third such word is reported as not
        // an option.
        if (!arg.starts_with("-")) {
            if (a.files.size() == 2) return tools::not_an_option(arg);
            a.files.emplace_back(arg);
            continue;
        }
        // A lone "-" is standard input and counts as a file while fewer than two are held. A third
        // "-" falls through to the option checks, which refuse it.
        if (arg == "-" && a.files.size() < 2) {
            a.files.emplace_back(arg);
            continue;
        }
        if (flag(arg, a)) continue;
        // The next argument is fetched before it is known whether arg takes a value, and it is
        // empty when arg is the last word. It is taken even if it starts with '-', so "-o --clock"
        // names an output called --clock.
        const std::string value(i + 1 < argv.size() ? argv[i + 1] : std::string_view());
        if (arg == "--tshift") {
            if (i + 1 == argv.size()) return "missing value for --tshift";
            if (!tshift(value, a)) return "bad value for --tshift";
            ++i;
            continue;
        }
        if (!option(arg, value, a)) return tools::not_an_option(arg);
        // A value option at the very end has already stored the empty value when it is reported
        // missing; the ++i otherwise skips over the value just used.
        if (++i == argv.size()) return "missing value for " + std::string(arg);
    }
    return incomplete(a);
}

tolvek::Differences removed(const Args& a, const std::vector<tolvek::Differences>& series) {
    try {
        // series[1] is SECOND, the tau = 0 run, and series[0] is FILE, so the panel shows SECOND
        // minus FILE. The error prefix names the two files in that order.
        return plot::removed_by_smoothing(series[1], series[0]);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(a.files[1] + " and " + a.files[0] + ": " + e.what());
    }
}

std::string draw_differences(const Args& a) {
    std::vector<tolvek::Differences> series;
    // A file refused here stops the run before anything is written.
    for (const auto& f : a.files) series.push_back(tolvek::read_dif(f));
    const auto names = plot::folder_labels(a.files);
    plot::PlotContent content;
    content.title = a.title;
    content.clock = a.clock;
    for (std::size_t k = 0; k < series.size(); ++k)
        content.curves.push_back({&series[k], a.labels[k].empty() ? names[k] : a.labels[k]});
    tolvek::Differences taken_out;
    if (a.removed) {
        taken_out = removed(a, series);
        // taken_out is declared outside the if so that it outlives this pointer until render_svg
        // returns.
        content.removed = &taken_out;
    }
    if (!a.gps.empty()) {
        std::vector<double> hours;
        // Only the record times are kept, and find_gaps applies the median rule to them.
        plot::read_gps_track(a.gps, a.tshift_hours, hours, tools::warnings_on_stderr(kName));
        content.outages = plot::find_gaps(hours);
    }
    return plot::render_svg(content);
}

std::string draw_plan(const Args& a) {
    const auto data =
        plot::read_plan(a.pos, a.gps, a.tshift_hours, tools::warnings_on_stderr(kName));
    const auto title = "Draped track " + plot::folder_labels({a.pos})[0] + " and GPS positions";
    return plot::render_plan(data, title);
}

// Both pictures are drawn before either is written, so that a refused input
// leaves no picture behind; neither replaces an input.
int draw(const Args& a) {
    std::vector<std::string> inputs = a.files;
    // --gps and --pos count as inputs whichever picture uses them.
    for (const auto* input : {&a.gps, &a.pos})
        if (!input->empty()) inputs.push_back(*input);
    // Checked before anything is read, so an output that would replace an input stops the run
    // without reading any input.
    for (const auto* output : {&a.out, &a.plan})
        if (!output->empty()) tools::refuse_output_over_input(*output, inputs);
    // Both pictures are rendered before either write, so a failure in the plan view also leaves no
    // difference plot behind.
    const std::string differences = a.out.empty() ? "" : draw_differences(a);
    const std::string plan = a.plan.empty() ? "" : draw_plan(a);
    if (!a.out.empty()) tolvek::write_file(a.out, differences);
    if (!a.plan.empty()) tolvek::write_file(a.plan, plan);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    tools::ignore_broken_pipe();
    return tools::run_command<Args>({kName, kUsage, tolvek::exit_bad_value}, argc, argv, parse,
                                    draw);
}
