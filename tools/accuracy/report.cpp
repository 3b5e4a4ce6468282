#include "report.hpp"

#include <cstdio>
#include <string_view>

#include "common/fields.hpp"
#include "text/fixed_form.hpp"

namespace accuracy {

namespace {

using tools::number_text;

// `text` left-aligned in `width` characters.
char* put_left(char* out, std::string_view text, std::size_t width) {
    out = tolvek::put_text(out, text);
    for (std::size_t k = text.size(); k < width; ++k) *out++ = ' ';
    return out;
}

// A row of the table: the track's name, its record count, four error columns
// and the jitter, in tolvek's fixed fields.
std::string row(const char* name, const TrackScore& s) {
    const auto& e = s.errors;
    char line[128];
    char* p = put_left(line, name, 10);
    *p++ = ' ';
    p = tolvek::put_integer(p, e.count(), 9);
    for (double v : {e.horizontal_rms(), e.horizontal_max(), e.vertical_rms(), e.vertical_max()}) {
        *p++ = ' ';
        p = tolvek::put_field<10, 3>(p, v);
    }
    *p++ = ' ';
    p = s.jitter.count() > 0 ? tolvek::put_field<10, 3>(p, s.jitter.rms())
                             : tolvek::put_text(p, "         -");
    *p++ = '\n';
    return std::string(line, p);
}

void check_draped_lines(const Scores& s, Verdict& v) {
    if (s.draped.errors.count() == 0) {
        v.warnings.push_back("WARNING: no draped record could be matched to the truth");
        return;
    }
    if (s.pos_unreadable > 0)
        v.warnings.push_back("WARNING: " + std::to_string(s.pos_unreadable) +
                             " draped lines hold fields that are not numbers");
    if (s.pos_unmatched > 0)
        v.warnings.push_back("WARNING: " + std::to_string(s.pos_unmatched) +
                             " draped lines have times of no INS record");
    // Every INS record of the window is draped except the first one.
    const long missing = s.ins_in_window - 1 - s.draped.errors.count();
    if (missing > 0)
        v.warnings.push_back("WARNING: " + std::to_string(missing) +
                             " INS records of the window are not in the draped file");
}

void check_accuracy(const Scores& s, Verdict& v) {
    const double draped = s.draped.errors.horizontal_rms();
    const double ins = s.ins.errors.horizontal_rms();
    if (!(draped < kMaxDrapedToInsRms * ins))
        v.warnings.push_back(
            "WARNING: draped track is not clearly better than the raw INS (horizontal RMS " +
            number_text(draped, 3) + " m against " + number_text(ins, 3) + " m)");
    if (s.gps.jitter.count() == 0 || s.draped.jitter.count() == 0) return;
    const double smooth = s.draped.jitter.rms();
    const double noisy = s.gps.jitter.rms();
    if (!(smooth < kMaxDrapedToGpsJitter * noisy))
        v.warnings.push_back("WARNING: draped track is not smoother than GPS (1-s jitter " +
                             number_text(smooth, 3) + " m against " + number_text(noisy, 3) +
                             " m)");
}

}  // namespace

std::string format_table(const Scores& s, const tolvek::Params& d) {
    char tau[32];
    std::snprintf(tau, sizeof tau, "%g", d.tau);
    std::string text = "accuracy against the truth, window " + number_text(d.t0, 4) + " to " +
                       number_text(d.t1, 4) + " h, tau " + tau + " s, in metres\n";
    text += "track        records  horiz RMS  horiz max   vert RMS   vert max 1-s jitter\n";
    text += row("raw INS", s.ins);
    text += row("GPS", s.gps);
    text += row("draped", s.draped);
    text += "(1-s jitter: RMS change of the horizontal error from one whole second to the next)\n";
    return text;
}

Verdict judge(const Scores& s) {
    Verdict v;
    check_draped_lines(s, v);
    if (s.draped.errors.count() > 0) check_accuracy(s, v);
    if (v.ok()) {
        const double ins = s.ins.errors.horizontal_rms();
        const double gps = s.gps.errors.horizontal_rms();
        const double draped = s.draped.errors.horizontal_rms();
        v.summary = "OK: draped horizontal RMS is " +
                    number_text(ins > 0.0 ? 100.0 * draped / ins : 0.0, 2) +
                    " % of the raw INS and " +
                    number_text(gps > 0.0 ? 100.0 * draped / gps : 0.0, 0) + " % of GPS";
    }
    return v;
}

}  // namespace accuracy
