/*
 * Assembles the HTML page of a drape run. run_page opens the page titled with both file names and
 * adds sections in a fixed order: inputs, window and options, warnings, the plots, the accuracy
 * table when one was given, and the run log. It then returns the finished text. Each section reads
 * only the PageInputs it is handed; the plot section alone goes back to disk, rereading the draped
 * track from the output folder and the GPS file.
 */
#include "report/page_sections.hpp"

#include <cstdio>

#include "api/output_folder.hpp"
#include "report/html_page.hpp"
#include "report/page_plots.hpp"
#include "report/plot/plan_data.hpp"
#include "tolvek/convert.hpp"
#include "tolvek/fields.hpp"

namespace tolvek::report {

namespace {

std::string number(double v, int decimals) {
    return number_text(v, decimals);
}

std::string shortest(double v) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 0.5 prints as 0.5, 1234567 as
    // 1.23457e+06.
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string format_text(const ReadOptions& o) {
    return o.from == Format::detect ? "detected from the content (see how it was read below)"
                                    : std::string(name_of(o.from));
}

std::string hours_text(double seconds, double day_start) {
    // Seconds on the INS scale become hours of that day: 45000 s after day_start reads 12.5000 h.
    return number((seconds - day_start) / 3600.0, 4) + " h";
}

void inputs(HtmlPage& page, const PageInputs& in) {
    const DrapeReport& r = in.report;
    page.heading("Inputs");
    page.facts({{"INS file", in.files.ins},
                {"INS format", format_text(in.files.ins_reading)},
                {"INS records draped", std::to_string(r.ins_in_window)},
                {"GPS file", in.files.gps},
                {"GPS format", format_text(in.files.gps_reading)},
                {"GPS records read", std::to_string(r.gps_read)},
                {"grid seconds without GPS, filled", std::to_string(r.filled_seconds)}});
    std::vector<std::string> notes;
    // Only note messages are listed here; warnings appear in the run log at the end.
    for (const auto& [kind, text] : in.log.lines)
        if (kind == MessageKind::note) notes.push_back(text);
    if (!notes.empty()) {
        page.paragraph("How the inputs were read, and what was skipped:");
        page.list(notes);
    }
}

// Adds a row only where an option passes its test below, so with every option at the tested value
// the list is empty; max_difference, for instance, shows only when it is not 5000 m.
std::vector<std::pair<std::string, std::string>> changed_options(const DrapeOptions& o) {
    std::vector<std::pair<std::string, std::string>> rows;
    if (o.tau_up) rows.push_back({"tau_up", shortest(*o.tau_up) + " s"});
    if (o.margin > 0.0) rows.push_back({"margin", shortest(o.margin) + " s"});
    if (o.tshift_auto) rows.push_back({"tshift", "auto (estimated from the tracks)"});
    if (o.lever_arm)
        rows.push_back({"lever_arm", shortest(o.lever_arm->x) + ", " + shortest(o.lever_arm->y) +
                                         ", " + shortest(o.lever_arm->z) +
                                         " m (forward, right, down)"});
    if (o.alt_height) rows.push_back({"alt_height", "INS height from the alternative height"});
    if (o.keep_ins_height)
        rows.push_back({"keep_ins_height", "draped heights are the INS heights"});
    if (!o.resample_fast_gps) rows.push_back({"resample_fast_gps", "off"});
    if (!o.refuse_unsound)
        rows.push_back({"refuse_unsound", "off: unsound tracks draped as they are"});
    if (o.max_difference != 5000.0)
        rows.push_back({"max_difference", shortest(o.max_difference) + " m"});
    return rows;
}

void run(HtmlPage& page, const PageInputs& in) {
    const DrapeReport& r = in.report;
    page.heading("Window and options");
    // An unset tau prints as 0 s.
    std::vector<std::pair<std::string, std::string>> rows = {
        {"window", hours_text(r.window.start, r.ins_day_start) + " to " +
                       hours_text(r.window.end, r.ins_day_start) +
                       (r.window_found ? " (the span both tracks cover)" : "")},
        {"tau", shortest(in.options.tau.value_or(0.0)) + " s"},
        {"tshift applied", shortest(r.tshift) + " s"}};
    for (auto& row : changed_options(in.options)) rows.push_back(std::move(row));
    rows.push_back({"largest INS-GPS separation", number(r.max_error, 3) + " m"});
    page.facts(rows);
    page.heading("Time offset");
    page.paragraph(r.time_offset_estimated
                       ? "time offset left between the tracks: " + number(r.time_offset, 3) +
                             " s (+-" + number(r.time_offset_sd, 3) + " s)"
                       : "not estimated: too little motion in common");
}

void warnings(HtmlPage& page, const DrapeReport& r) {
    page.heading("Warnings");
    if (r.warnings.empty())
        page.paragraph("none");
    else
        page.list(r.warnings, true);
}

void plots(HtmlPage& page, const PageInputs& in) {
    const Differences& d = in.differences;
    // Without any difference second the section is left out whole, headings included.
    if (d.size() == 0) return;
    page.heading("Differences");
    page.figure(differences_plot(d),
                "INS minus GPS, smoothed and raw, and what the smoothing removed; grey: seconds "
                "without GPS, bridged by the gap filling");
    page.heading("Correction applied");
    page.figure(correction_plot(d, in.options.keep_ins_height),
                "draped minus INS position at each grid second (the quality file's columns)");
    page.heading("Plan view");
    // A GPS track read from standard input cannot be read a second time for the plan view.
    if (in.files.gps == "-") {
        page.paragraph("no plan view: the GPS track came from standard input");
        return;
    }
    // Only std::runtime_error is caught; any other exception thrown while reading leaves run_page.
    try {
        // The draped track is read back from tolvek.pos in the output folder; tshift goes from
        // seconds to hours, and the GPS file is read with the run's own reading options so both
        // agree.
        const auto plan = plot::read_plan(path_in(in.files.folder, "tolvek.pos"), in.files.gps,
                                          in.report.tshift / 3600.0, {}, &in.files.gps_reading);
        page.figure(plan_plot(plan, d, "Draped track, raw INS and GPS positions"),
                    "red along the track: seconds without a GPS record");
    } catch (const std::runtime_error& e) {
        // The run is draped and written: the page says why it lacks the plan.
        page.paragraph(std::string("no plan view: ") + e.what());
    }
}

void accuracy_section(HtmlPage& page, const Accuracy& a) {
    page.heading("Accuracy against the reference");
    page.preformatted(a.table);
    // Each verdict warning becomes a warning paragraph; the summary is shown only when the verdict
    // is ok.
    for (const auto& w : a.verdict.warnings) page.paragraph(w, true);
    if (a.verdict.ok()) page.paragraph(a.verdict.summary);
}

void log(HtmlPage& page, const RunLog& log) {
    std::string text;
    for (const auto& [kind, line] : log.lines)
        text += (kind == MessageKind::warning ? "warning: " : "") + line + "\n";
    page.heading("Run log");
    page.preformatted(text);
}

}  // namespace

std::string run_page(const PageInputs& in) {
    HtmlPage page("tolvek run: " + in.files.ins + " draped onto " + in.files.gps);
    inputs(page, in);
    run(page, in);
    warnings(page, in.report);
    plots(page, in);
    if (in.accuracy) accuracy_section(page, *in.accuracy);
    log(page, in.log);
    return page.finish();
}

}  // namespace tolvek::report
