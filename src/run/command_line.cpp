/*
 * Turns the arguments after the program name into a CommandLine. Arguments walks the list, splits
 * "--name=value", and hands out the following arguments as values. take_option tries take_reading,
 * then take_antenna, then its own options, and each records the option in Seen so that an option
 * given twice is refused. Every problem is thrown as UsageError through mistake(), so parsing
 * stops at the first one. After the loop, parse_command_line checks the required options and the
 * conflicting pairs, maps "-" to /dev/stdin and sets the action.
 */
#include "run/command_line.hpp"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/calendar.hpp"
#include "formats/options.hpp"
#include "formats/reading_check.hpp"
#include "formats/records.hpp"
#include "grid/constants.hpp"
#include "text/real_parse.hpp"
#include "tolvek/window_text.hpp"

namespace tolvek {
namespace {

// Callers rely on this never returning; window() has no return after its catch for that reason.
[[noreturn]] void mistake(const std::string& what) {
    throw UsageError{what};
}

// True only when parse_real reports ParseStatus::ok over the whole span, from data() to
// data()+size().
bool parse_number(std::string_view text, double& out) {
    return parse_real(text.data(), text.data() + text.size(), out) == ParseStatus::ok;
}

// Whole minutes or hours: digits only, no sign.
bool parse_count(std::string_view text, std::int32_t& out) {
    // The leading-digit test rejects '+' and '-' before parse_integer sees them, so "-5" and "+5"
    // both fail here whatever parse_integer would accept.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    return parse_integer(text.data(), text.data() + text.size(), out) == ParseStatus::ok;
}

// The arguments one after the other; an option's value may also follow it
// after '=' in the same argument (--tau=30).
class Arguments {
  public:
    explicit Arguments(std::span<const char* const> args) : args_(args) {}

    // Finished only when every argument has been taken and no "=value" from the last option is
    // still pending.
    bool done() const { return next_ == args_.size() && !attached_; }

    // The next option name, with any "=value" split off and kept for value().
    std::string option() {
        // Consumes one argument and drops any attached value an earlier option left unclaimed.
        std::string_view a = args_[next_++];
        attached_.reset();
        std::size_t eq = a.find('=');
        // Only arguments starting with "--" are split, so "-h=x" stays one name. For example,
        // "--tau=30" gives the name "--tau" and the value "30", and "--window=8.5 9" gives the
        // window its first value attached and its second from the next argument.
        if (a.starts_with("--") && eq != std::string_view::npos) {
            attached_ = std::string(a.substr(eq + 1));
            a = a.substr(0, eq);
        }
        return std::string(a);
    }

    // Prefers the attached value and takes it only once. Otherwise it takes the next argument, but
    // refuses the end of the list or another "--" option, so "--ins --gps f" reports that --ins
    // needs a file name. A lone "-" passes, which is how standard input is named.
    std::string value(const std::string& option, const char* what) {
        if (attached_) {
            std::string v = *attached_;
            attached_.reset();
            return v;
        }
        if (next_ == args_.size() || std::string_view(args_[next_]).starts_with("--"))
            mistake(option + " needs " + what);
        return args_[next_++];
    }

    // An option that takes no value must not have been given one with '='.
    void no_value(const std::string& option) {
        if (attached_) mistake(option + " takes no value");
    }

  private:
    std::span<const char* const> args_;
    // Index of the next argument that option() or value() will take.
    std::size_t next_ = 0;
    // The text after '=' of the last option, held until value() claims it or the next option()
    // clears it.
    std::optional<std::string> attached_;
};

// Rejects any text that parse_number does not take in full, and quotes that text in the message.
double number(Arguments& args, const std::string& option, const char* what) {
    std::string text = args.value(option, what);
    double v;
    if (!parse_number(text, v)) mistake(option + ": cannot read \"" + text + "\" as a number");
    return v;
}

// Takes two values, the first of which may be attached with '='. A library Error from parse_window
// is reworded as a usage mistake that names the option.
Window window(Arguments& args, const std::string& option) {
    const std::string t0 = args.value(option, "two values, T0 and T1");
    const std::string t1 = args.value(option, "two values, T0 and T1");
    try {
        return parse_window(t0, t1);
    } catch (const Error& e) {
        mistake(option + ": " + e.what());
    }
}

// --tshift: seconds, or "auto" for the time offset the tracks show.
void tshift(Arguments& args, const std::string& option, CommandLine& c) {
    // "auto" is tested first and never reaches parse_number; one call sets either tshift_auto or
    // tshift, never both.
    std::string text = args.value(option, "a time in seconds, or auto");
    double v;
    if (text == "auto")
        c.options.tshift_auto = true;
    else if (parse_number(text, v))
        c.options.tshift = v;
    else
        mistake(option + ": cannot read \"" + text + "\" as a number or auto");
}

// Each option at most once, so that a second value cannot silently win.
void once(bool& seen, const std::string& option) {
    if (seen) mistake(option + " is given twice");
    seen = true;
}

// One flag for each option that once() guards. parse_command_line reads several of them after the
// loop to check required options and conflicting pairs. Note that quality belongs to --min-quality
// and quality_file to --quality.
struct Seen {
    bool ins = false, gps = false, window = false, tau = false, tshift = false;
    bool numbered = false, alt = false, dir = false, margin = false, resample = false,
         keep_rate = false;
    bool gps_from = false, ins_from = false, gps_columns = false, ins_columns = false;
    bool date = false, utc = false, gps_utc = false, ins_utc = false;
    bool leap = false, max_gap = false, quality = false, sd = false;
    bool day = false, max_difference = false, offset_warn = false, height = false;
    bool lever_arm = false, tau_up = false, keep_height = false, quality_file = false;
    bool report = false, reference = false;
};

Format format(Arguments& args, const std::string& option) {
    std::string text = args.value(option, "a format");
    Format f;
    // formats::parse_format alone decides which names are accepted; the list in the message is
    // plain text and is not checked against it.
    if (!formats::parse_format(text, f))
        mistake(option + ": unknown format \"" + text +
                "\" (solution, nmea, plain, numbered, table, ins, sbet, draped or gpx)");
    return f;
}

std::string columns(Arguments& args, const std::string& option) {
    std::string text = args.value(option, "a list of columns");
    // Only checks that some '=' is present, as in time=gps_time; the role and column names are
    // left to the reader.
    if (text.find('=') == std::string::npos)
        mistake(option + ": \"" + text + "\" names no column (role=name, e.g. time=gps_time)");
    return text;
}

double positive(Arguments& args, const std::string& option, const char* what) {
    double v = number(args, option, what);
    // The negated comparison also refuses NaN, which is never greater than 0.
    if (!(v > 0.0)) mistake(option + " must be positive");
    return v;
}

std::int32_t whole(Arguments& args, const std::string& option, std::int32_t low,
                   std::int32_t high) {
    std::string text = args.value(option, "a whole number");
    std::int32_t v;
    // parse_count refuses signs, so the bounds are the only range check. For example, --ins-day 3
    // passes when 3 is at most formats::max_ins_day.
    if (!parse_count(text, v) || v < low || v > high)
        mistake(option + ": \"" + text + "\" is not a whole number from " + std::to_string(low) +
                " to " + std::to_string(high));
    return v;
}

// --lever-arm X,Y,Z: three finite numbers of metres, comma-separated, no
// further from the INS than the library takes.
LeverArm lever_arm(Arguments& args, const std::string& option) {
    const std::string text = args.value(option, "X,Y,Z in metres (forward, right, down)");
    std::vector<std::string_view> parts;
    std::string_view rest = text;
    // Splits on every comma, so "1,2" gives two parts and "1,2,3," gives four; both are refused
    // below.
    for (;;) {
        const std::size_t comma = rest.find(',');
        parts.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    double v[3];
    for (std::size_t k = 0; k < 3; ++k) {
        // The part count is tested first, so a wrong count is refused before parts[k] can be read
        // past its end. isfinite also refuses inf and nan parts.
        if (parts.size() != 3 || !parse_number(parts[k], v[k]) || !std::isfinite(v[k]))
            mistake(option + ": \"" + text +
                    "\" is not X,Y,Z, three numbers of metres (forward, right, down)");
    }
    // The distance from the INS is the length of the vector; for example, 3,4,12 gives 13 m. The
    // negated test also refuses a NaN result.
    if (!(std::hypot(v[0], v[1], v[2]) <= longest_lever_arm))
        mistake(option + ": \"" + text + "\" reaches further than 100 m from the INS");
    return {v[0], v[1], v[2]};
}

// The options of the antenna and the heights.
bool take_antenna(const std::string& o, Arguments& args, DrapeOptions& d, Seen& seen) {
    // Returns false for any other name so that take_option can try its own list.
    if (o == "--lever-arm") {
        once(seen.lever_arm, o);
        d.lever_arm = lever_arm(args, o);
    } else if (o == "--tau-up") {
        once(seen.tau_up, o);
        d.tau_up = number(args, o, "a time constant in seconds");
        // The value is stored before the check. The negated comparison refuses NaN as well as
        // negatives, and 0 is allowed.
        if (!(*d.tau_up >= 0.0))
            mistake(o + " must not be negative (0 turns the smoothing of heights off)");
    } else if (o == "--keep-ins-height") {
        once(seen.keep_height, o);
        args.no_value(o);
        d.keep_ins_height = true;
    } else {
        return false;
    }
    return true;
}

// The options that say how the tracks are read, as tolvek-convert takes them.
bool take_reading(const std::string& o, Arguments& args, CommandLine& c, Seen& seen) {
    // References into c.files, so each option writes the reading of the track it names; --date,
    // --utc and --leap-seconds write both tracks.
    ReadOptions& gps = c.files.gps_reading;
    ReadOptions& ins = c.files.ins_reading;
    if (o == "--gps-from") {
        once(seen.gps_from, o);
        gps.from = format(args, o);
    } else if (o == "--ins-from") {
        once(seen.ins_from, o);
        ins.from = format(args, o);
    } else if (o == "--gps-columns") {
        once(seen.gps_columns, o);
        gps.columns = columns(args, o);
    } else if (o == "--ins-columns") {
        once(seen.ins_columns, o);
        ins.columns = columns(args, o);
    } else if (o == "--date") {
        once(seen.date, o);
        std::string text = args.value(o, "a date, YYYY-MM-DD");
        Date d;
        if (!formats::parse_date(text, d))
            mistake(o + ": \"" + text + "\" is not a date (YYYY-MM-DD)");
        gps.date = ins.date = d;
    } else if (o == "--height") {
        once(seen.height, o);
        std::string text = args.value(o, "msl or ellipsoid");
        if (text != "msl" && text != "ellipsoid")
            mistake(o + ": \"" + text + "\" is neither msl nor ellipsoid");
        gps.height = text == "msl" ? NmeaHeight::msl : NmeaHeight::ellipsoid;
    } else if (o == "--utc") {
        once(seen.utc, o);
        args.no_value(o);
        gps.utc = ins.utc = true;
    } else if (o == "--gps-utc") {
        once(seen.gps_utc, o);
        args.no_value(o);
        gps.utc = true;
    } else if (o == "--ins-utc") {
        once(seen.ins_utc, o);
        args.no_value(o);
        ins.utc = true;
    } else if (o == "--leap-seconds") {
        once(seen.leap, o);
        gps.leap_seconds = ins.leap_seconds = whole(args, o, 0, formats::max_leap_seconds);
    } else if (o == "--max-gap") {
        once(seen.max_gap, o);
        // --max-gap, --height, --min-quality and --max-sd change only the GPS reading.
        gps.max_gap = positive(args, o, "a time in seconds");
    } else if (o == "--min-quality") {
        once(seen.quality, o);
        std::string text = args.value(o, "a quality");
        Quality q;
        if (!formats::parse_quality(text.c_str(), q))
            mistake(o + ": \"" + text +
                    "\" is not a quality (fix, float, ppp, dgps, sbas, single or 1 to 6)");
        gps.min_quality = q;
    } else if (o == "--max-sd") {
        once(seen.sd, o);
        gps.max_sd = positive(args, o, "a distance in metres");
    } else if (o == "--ins-day") {
        once(seen.day, o);
        ins.day = whole(args, o, 0, formats::max_ins_day);
    } else {
        return false;
    }
    return true;
}

// "-" names standard input, as tolvek-convert takes it, for one of the two
// tracks; it is read through its device, as any pipe or file is.
void standard_input(DrapeFiles& files) {
    // Tested before the rewrite below, which would give both tracks the same device name.
    if (files.ins == "-" && files.gps == "-")
        mistake("--ins - and --gps - both name standard input: give one of the tracks as a file");
    // Rewritten to /dev/stdin so that later code opens the track by path, like any file.
    for (std::string* name : {&files.ins, &files.gps})
        if (*name == "-") *name = "/dev/stdin";
}

// No name appears in more than one of the three groups, so the order of the tries never changes
// which handler takes an option.
void take_option(const std::string& o, Arguments& args, CommandLine& c, Seen& seen) {
    if (take_reading(o, args, c, seen)) return;
    DrapeOptions& d = c.options;
    if (take_antenna(o, args, d, seen)) return;
    if (o == "--ins") {
        once(seen.ins, o);
        c.files.ins = args.value(o, "a file name");
    } else if (o == "--gps") {
        once(seen.gps, o);
        c.files.gps = args.value(o, "a file name");
    } else if (o == "--window") {
        once(seen.window, o);
        d.window = window(args, o);
    } else if (o == "--tau") {
        once(seen.tau, o);
        d.tau = number(args, o, "a time constant in seconds");
        // The dialogue takes a negative tau as 0; here it is a typo.
        if (!(*d.tau >= 0.0)) mistake(o + " must not be negative (0 turns the smoothing off)");
    } else if (o == "--tshift") {
        once(seen.tshift, o);
        tshift(args, o, c);
    } else if (o == "--offset-warn") {
        once(seen.offset_warn, o);
        d.offset_warn = number(args, o, "a time in seconds");
        if (!(d.offset_warn >= 0.0)) mistake(o + " must not be negative");
    } else if (o == "--gps-numbered") {
        once(seen.numbered, o);
        // Only marks Seen; parse_command_line applies it after the loop, and only when --gps-from
        // was not given.
        args.no_value(o);
    } else if (o == "--gps-resample") {
        once(seen.resample, o);
        args.no_value(o);
        c.files.gps_reading.resample = true;
    } else if (o == "--no-gps-resample") {
        once(seen.keep_rate, o);
        args.no_value(o);
        // --gps-resample sets the GPS reading's flag, while this clears the drape option; giving
        // both is refused after the loop.
        d.resample_fast_gps = false;
    } else if (o == "--ins-alt-height") {
        once(seen.alt, o);
        args.no_value(o);
        d.alt_height = true;
    } else if (o == "--output-dir") {
        once(seen.dir, o);
        c.files.folder = args.value(o, "a directory");
        if (c.files.folder.empty()) mistake(o + " needs a directory");
    } else if (o == "--quality") {
        once(seen.quality_file, o);
        c.files.quality = args.value(o, "a file name");
        if (c.files.quality.empty()) mistake(o + " needs a file name");
        // --quality both names the file and turns the quality output on.
        d.quality = true;
    } else if (o == "--report") {
        once(seen.report, o);
        c.page.path = args.value(o, "a file name");
        if (c.page.path.empty()) mistake(o + " needs a file name");
    } else if (o == "--reference") {
        once(seen.reference, o);
        c.page.reference = args.value(o, "a file name");
        if (c.page.reference.empty()) mistake(o + " needs a file name");
    } else if (o == "--max-difference") {
        once(seen.max_difference, o);
        d.max_difference = positive(args, o, "a distance in metres");
    } else if (o == "--margin") {
        once(seen.margin, o);
        d.margin = number(args, o, "a time in seconds");
        if (!(d.margin >= 0.0)) mistake(o + " must not be negative");
    } else if (o.starts_with("-") && o.size() > 1) {
        mistake("unknown option " + o);
    } else {
        mistake("unexpected argument \"" + o +
                "\": file names go after --ins and --gps, and the dialogue comes from standard "
                "input only when there are no arguments");
    }
}

void check_complete(const Seen& seen) {
    // Tested in this order so that giving neither file yields one message naming both.
    if (!seen.ins && !seen.gps) mistake("--ins FILE and --gps FILE are needed");
    if (!seen.ins) mistake("--gps without --ins: the INS file is needed as well");
    if (!seen.gps) mistake("--ins without --gps: the GPS file is needed as well");
    // tau has no default, and the command-line run dereferences options.tau without checking it.
    if (!seen.tau)
        mistake(
            "--tau is needed (the draping time constant in seconds; 0 turns "
            "the smoothing off)");
}

}  // namespace

CommandLine parse_command_line(std::span<const char* const> args) {
    CommandLine c;
    // With no arguments the action stays dialogue, and the defaults below are not applied.
    if (args.empty()) return c;
    // Set before the loop so that --max-difference can overwrite it.
    c.options.max_difference = default_max_difference;
    Arguments list(args);
    Seen seen;
    while (!list.done()) {
        std::string o = list.option();
        if (o == "-h" || o == "--help" || o == "--version") {
            // Alone only: --help=x or --version extra are typos, not requests.
            list.no_value(o);
            // Help and version must be the only argument, so "tolvek --tau 5 --help" is a mistake
            // rather than a request.
            if (args.size() != 1) mistake(o + " takes no other argument");
            c.action = o == "--version" ? Action::version : Action::help;
            return c;
        }
        take_option(o, list, c, seen);
    }
    check_complete(seen);
    const std::optional<Window>& w = c.options.window;
    // A window whose end equals its start passes.
    if (w && !(w->end >= w->start))
        mistake("--window ends before it starts (T1 < T0): were its start and end swapped?");
    if (seen.reference && !seen.report)
        mistake("--reference goes into the report: give --report FILE.html as well");
    if (seen.resample && seen.keep_rate)
        mistake("--gps-resample and --no-gps-resample contradict each other");
    // When both per-track flags are given, the message names --gps-utc.
    if (seen.utc && (seen.gps_utc || seen.ins_utc))
        mistake(std::string(seen.gps_utc ? "--gps-utc" : "--ins-utc") +
                " with --utc: --utc already takes the times of both tracks as UTC");
    standard_input(c.files);
    // --gps-from names the format when both are given.
    if (seen.numbered && !seen.gps_from) c.files.gps_reading.from = Format::numbered;
    c.action = Action::run;
    return c;
}

}  // namespace tolvek
