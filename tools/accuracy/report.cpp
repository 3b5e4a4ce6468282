#include "report.hpp"

#include <cstdio>
#include <string_view>
#include <utility>

#include "tolvek/fields.hpp"

namespace accuracy {

namespace {

using tolvek::number_text;

constexpr std::size_t kNameWidth = 14;

// `text` left-aligned in `width` characters.
char* put_left(char* out, std::string_view text, std::size_t width) {
    out = tolvek::put_text(out, text);
    for (std::size_t k = text.size(); k < width; ++k) *out++ = ' ';
    return out;
}

// A row of the table: the track's name, its scored records, the RMS north,
// east, up and horizontal, the largest horizontal and vertical errors and the
// jitter, in tolvek's fixed fields; dashes where nothing was scored.
std::string row(const char* name, const TrackScore& s) {
    const auto& e = s.errors;
    char line[160];
    char* p = put_left(line, name, kNameWidth);
    p = tolvek::put_integer(p, e.count(), 8);
    const double values[] = {e.north_rms(),      e.east_rms(),       e.vertical_rms(),
                             e.horizontal_rms(), e.horizontal_max(), e.vertical_max()};
    for (double v : values) {
        *p++ = ' ';
        p = e.count() > 0 ? tolvek::put_real(p, v, 9, 3) : tolvek::put_text(p, "        -");
    }
    *p++ = ' ';
    p = s.jitter.count() > 0 ? tolvek::put_real(p, s.jitter.rms(), 9, 3)
                             : tolvek::put_text(p, "        -");
    *p++ = '\n';
    return std::string(line, p);
}

std::string shortest(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string left_out(const char* name, const TrackScore& s, double max_gap_s) {
    if (s.outside == 0 && s.in_gap == 0) return {};
    return std::string("left out: ") + name + ' ' + std::to_string(s.outside) +
           " records outside the reference's span, " + std::to_string(s.in_gap) +
           " in its gaps over " + shortest(max_gap_s) + " s\n";
}

void check_draped_lines(const Scores& s, Verdict& v) {
    if (s.draped.errors.count() == 0) {
        v.warnings.push_back("WARNING: no draped record could be compared with the reference");
        return;
    }
    if (s.pos_unreadable > 0)
        v.warnings.push_back("WARNING: " + std::to_string(s.pos_unreadable) +
                             " draped lines hold fields that are not numbers");
    // Every INS record of the window is draped except the first one.
    const long missing = s.ins_in_window - 1 - s.draped_records;
    if (missing > 0)
        v.warnings.push_back("WARNING: " + std::to_string(missing) +
                             " INS records of the window are not in the draped file");
}

std::string metres(double v) {
    return number_text(v, 3) + " m";
}

// How a rule names its limit: "GPS's", "half of GPS's", "10 % of the raw INS's".
std::string limit_text(double factor, const char* other) {
    std::string text;
    if (factor == 0.5)
        text = "half of ";
    else if (factor != 1.0)
        text = number_text(100.0 * factor, 0) + " % of ";
    text += other;
    text += "'s";
    return text;
}

// One rule: draped `what` below `factor` times the other track's. Passed rules
// are collected for the OK line, failed ones become warnings, both in the same
// words and with the numbers compared.
using Passed = std::vector<std::pair<std::string, std::string>>;  // quantity, limit

void apply(const char* what, double draped, double factor, const char* other, double theirs,
           Passed& passed, Verdict& v) {
    const std::string limit = limit_text(factor, other) + " " + metres(theirs);
    std::string text = what;
    text += ' ';
    text += metres(draped);
    if (draped < factor * theirs)
        passed.emplace_back(text, limit);
    else
        v.warnings.push_back("WARNING: draped " + text + " is not below " + limit);
}

void check_accuracy(const Scores& s, Verdict& v) {
    Passed passed;
    const double draped = s.draped.errors.horizontal_rms();
    if (s.ins.errors.count() > 0)
        apply("horizontal RMS", draped, kMaxDrapedToInsRms, "the raw INS",
              s.ins.errors.horizontal_rms(), passed, v);
    if (s.gps.errors.count() > 0)
        apply("horizontal RMS", draped, kMaxDrapedToGpsRms, "GPS", s.gps.errors.horizontal_rms(),
              passed, v);
    if (s.gps.jitter.count() > 0 && s.draped.jitter.count() > 0)
        apply("1-s jitter", s.draped.jitter.rms(), kMaxDrapedToGpsJitter, "GPS", s.gps.jitter.rms(),
              passed, v);
    if (passed.empty()) {
        v.summary = "OK: draped horizontal RMS " + metres(draped) +
                    "; no rule applied (give the raw INS or GPS to compare with)";
        return;
    }
    // Rules on the same quantity share it: "RMS x below A's and below B's; jitter ...".
    v.summary = "OK: draped";
    for (std::size_t k = 0; k < passed.size(); ++k) {
        const bool same = k > 0 && passed[k].first == passed[k - 1].first;
        v.summary += same ? " and" : k > 0 ? "; " + passed[k].first : " " + passed[k].first;
        v.summary += " below " + passed[k].second;
    }
}

}  // namespace

std::string format_table(const Scores& s, const Inputs& in) {
    std::string text = "accuracy against the reference, window " + number_text(s.t0, 4) + " to " +
                       number_text(s.t1, 4) + " h";
    if (in.tau_given) text += ", tau " + shortest(in.run.tau) + " s";
    text += ", in metres\nreference: " + layout_text(s.reference) + "\n";
    text +=
        "track          records north RMS  east RMS    up RMS horiz RMS horiz max    up max  "
        " jitter\n";
    if (!in.ins_path.empty()) text += row("raw INS", s.ins);
    if (!in.gps_path.empty()) text += row("GPS", s.gps);
    text += row("draped", s.draped);
    text += row("  first minute", s.first_minute);
    text += row("  middle", s.middle);
    text += row("  last minute", s.last_minute);
    text += "(jitter: RMS change of the horizontal error from one whole second to the next)\n";
    const std::string gaps = left_out("raw INS", s.ins, in.max_gap_s) +
                             left_out("GPS", s.gps, in.max_gap_s) +
                             left_out("draped", s.draped, in.max_gap_s);
    text += gaps.empty() ? "left out: none (no record outside the reference's span or in a gap "
                           "of it over " +
                               shortest(in.max_gap_s) + " s)\n"
                         : gaps;
    return text;
}

Verdict judge(const Scores& s) {
    Verdict v;
    check_draped_lines(s, v);
    if (s.draped.errors.count() > 0) check_accuracy(s, v);
    return v;
}

}  // namespace accuracy
