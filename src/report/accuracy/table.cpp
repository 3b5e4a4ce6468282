#include "report/accuracy/table.hpp"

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

static_assert(kMaxDrapedToGpsSteps == 0.5, "the verdict names the limit half of GPS's");

// How a rule names its limit: "GPS's", "half of GPS's", "the raw INS's".
std::string limit_text(double factor, const char* other) {
    return (factor == 1.0 ? "" : "half of ") + std::string(other) + "'s";
}

// The rules on one input's records. Passed rules go into the OK line, failed
// ones become warnings, both in the same words and with the numbers compared.
class RulesOn {
  public:
    RulesOn(const char* other, const std::string& records, Verdict& v)
        : other_(other), records_(records), v_(v) {}

    // Draped `what` below `factor` times the input's.
    void apply(const char* what, const Rms& draped, double factor, const Rms& theirs) {
        v_.judged = true;
        std::string text = what;
        text += " " + metres(draped.value());
        const std::string limit = limit_text(factor, other_) + " " + metres(theirs.value());
        if (draped.value() < factor * theirs.value())
            passed_ += (passed_.empty() ? "" : ", ") + text + " below " + limit;
        else
            v_.warnings.push_back("WARNING: draped " + text + " is not below " + limit + " (on " +
                                  records_ + ")");
    }

    // "on 3481 GPS records: horizontal RMS ... below GPS's ..., ...", or nothing.
    std::string passed() const { return passed_.empty() ? "" : "on " + records_ + ": " + passed_; }

  private:
    const char* other_;
    std::string records_;
    Verdict& v_;
    std::string passed_;
};

std::string records(long count, const char* track) {
    return std::to_string(count) + " " + track + " records";
}

// Better than GPS and smoother, on the GPS records; the rules passed.
std::string judge_on_gps(const SameRecords& gps, Verdict& v) {
    RulesOn rules("GPS", records(gps.input.count(), "GPS"), v);
    if (gps.input.count() > 0) rules.apply("horizontal RMS", gps.draped, 1.0, gps.input);
    if (gps.input_steps.count() > 0)
        rules.apply("record-to-record change", gps.draped_steps, kMaxDrapedToGpsSteps,
                    gps.input_steps);
    return rules.passed();
}

// Better than the raw INS, on its records; the rule passed.
std::string judge_on_ins(const SameRecords& ins, Verdict& v) {
    RulesOn rules("the raw INS", records(ins.input.count(), "raw INS"), v);
    if (ins.input.count() > 0) rules.apply("horizontal RMS", ins.draped, 1.0, ins.input);
    return rules.passed();
}

void check_accuracy(const Scores& s, Verdict& v) {
    const std::string on_gps = judge_on_gps(s.on_gps, v);
    const std::string on_ins = judge_on_ins(s.on_ins, v);
    if (!v.judged) {
        v.summary = "draped horizontal RMS " + metres(s.draped.errors.horizontal_rms()) +
                    "; no verdict: no raw INS or GPS record to judge it against (give --ins and "
                    "--gps)";
        return;
    }
    v.summary = "OK: draped " + on_gps + (on_gps.empty() || on_ins.empty() ? "" : "; ") + on_ins;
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
