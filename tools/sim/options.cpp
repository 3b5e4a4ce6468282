/*
 * Turns command-line words into SimOptions. parse_args looks each word up in turn: --no-truth
 * clears the truth switch, whose default is true. A word in the switches table sets its bool, and
 * a word in the valued_flags table passes the following word to a setter that parses it into its
 * field. The first unknown word or bad value ends parsing with an error, and a flag given twice
 * keeps its last value. Only after every word is read does check() test the ranges, returning the
 * first complaint.
 */
#include "options.hpp"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "common/usage.hpp"
#include "tolvek/constants.hpp"

namespace sim {

namespace {

bool to_double(std::string_view text, double& value) {
    // from_chars accepts no leading blanks or plus sign, and the whole text must be used, so "12x"
    // and "" fail. The finite test rejects the inf and nan that from_chars would otherwise parse.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size() &&
           std::isfinite(value);
}

template <typename Int>
bool to_integer(std::string_view text, Int& value) {
    // Overflow returns an error code, and for the unsigned seed a minus sign is not a digit, so
    // both cases fail.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

using Setter = std::function<bool(SimOptions&, std::string_view)>;

// X,Y,Z: three finite numbers, comma-separated.
bool to_arm(SimOptions& o, std::string_view text) {
    std::array<double, 3> arm;
    // The first two parts must each end at a comma and the last must have none. "1,2,3" passes,
    // "1,2" fails at k = 1 and "1,2,3,4" fails at k = 2. An empty part, as in "1,,3", fails
    // to_double.
    for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t comma = text.find(',');
        const bool last = k == 2;
        if (last != (comma == std::string_view::npos)) return false;
        if (!to_double(text.substr(0, comma), arm[k])) return false;
        if (!last) text.remove_prefix(comma + 1);
    }
    // The arm is stored only when all three numbers have parsed.
    o.lever_arm = arm;
    return true;
}

Setter real(double SimOptions::*field) {
    // Builds a setter from a pointer to a double member, so one parser serves every real-valued
    // flag.
    return [field](SimOptions& o, std::string_view v) { return to_double(v, o.*field); };
}

template <typename Int>
Setter whole(Int SimOptions::*field) {
    return [field](SimOptions& o, std::string_view v) { return to_integer(v, o.*field); };
}

const std::map<std::string_view, Setter>& valued_flags() {
    // Built once on first use and shared by later calls; the keys are literals, so their
    // string_views stay valid.
    static const std::map<std::string_view, Setter> flags = {
        {"--out",
         [](SimOptions& o, std::string_view v) {
             // The value is stored even when empty, but an empty one returns false, which ends
             // parsing with an error.
             o.out_dir = v;
             return !v.empty();
         }},
        {"--duration", real(&SimOptions::duration_s)},
        {"--gps-rate", real(&SimOptions::gps_rate_hz)},
        {"--ins-rate", real(&SimOptions::ins_rate_hz)},
        {"--seed", whole(&SimOptions::seed)},
        {"--outages", whole(&SimOptions::outages)},
        {"--outage-length", real(&SimOptions::outage_length_s)},
        {"--gps-noise", real(&SimOptions::gps_noise_m)},
        {"--gps-days", whole(&SimOptions::gps_days)},
        {"--tshift", real(&SimOptions::tshift_s)},
        {"--tau", real(&SimOptions::tau_s)},
        {"--start-hour", real(&SimOptions::start_hour)},
        {"--lever-arm", to_arm},
    };
    return flags;
}

const std::map<std::string_view, bool SimOptions::*>& switches() {
    // Flags without a value, each setting its bool to true; none of them can turn one off.
    static const std::map<std::string_view, bool SimOptions::*> flags = {
        {"--gps-header", &SimOptions::gps_header},
        {"--insalth", &SimOptions::ins_alt_height},
        {"--formats", &SimOptions::other_formats},
    };
    return flags;
}

// Returns the complaint about the first out-of-range option, or an empty string.
std::string check(const SimOptions& o) {
    if (o.out_dir.empty()) return "--out DIR is required";
    // The longest window the command line drapes; its times go on past 24 h.
    if (!(o.duration_s >= 10.0 && o.duration_s <= tolvek::long_grid_points - 1))
        return "--duration must be 10 to 259199 s (72 h)";
    if (!(o.gps_rate_hz >= 0.5 && o.gps_rate_hz <= 10.0)) return "--gps-rate must be 0.5 to 10 Hz";
    if (!(o.ins_rate_hz >= 1.0 && o.ins_rate_hz <= 400.0)) return "--ins-rate must be 1 to 400 Hz";
    // Negatives are refused first, so the coverage test below only sees non-negative products.
    if (o.outages < 0 || o.outage_length_s < 0.0)
        return "--outages and --outage-length must not be negative";
    // Total outage time may be at most half the flight: 2 outages of 60 s in a 3600 s flight cover
    // 120 s, well under 1800 s.
    if (o.outages * o.outage_length_s > 0.5 * o.duration_s)
        return "outages may cover at most half of the flight";
    if (o.outages > 1000) return "--outages must be 0 to 1000";
    // Beyond these the written values would not fit their fields.
    if (!(o.gps_noise_m >= 0.0 && o.gps_noise_m <= 1000.0))
        return "--gps-noise must be 0 to 1000 m";
    if (o.gps_days < 0 || o.gps_days > 10000) return "--gps-days must be 0 to 10000";
    if (!(std::fabs(o.tshift_s) <= 86400.0)) return "--tshift must be -86400 to 86400 s";
    if (!(o.tau_s >= 0.0 && o.tau_s <= 86400.0)) return "--tau must be 0 to 86400 s";
    if (!(o.start_hour >= 0.0 && o.start_hour < 24.0)) return "--start-hour must be 0 to 24";
    // Checked only when an arm was given; its length is the Euclidean norm of the three parts.
    if (o.lever_arm &&
        !(std::hypot((*o.lever_arm)[0], (*o.lever_arm)[1], (*o.lever_arm)[2]) <= 100.0))
        return "--lever-arm must be at most 100 m long";
    return {};
}

}  // namespace

ParsedArgs parse_args(std::span<const std::string_view> args) {
    ParsedArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view flag = args[i];
        if (flag == "--no-truth") {
            parsed.options.write_truth = false;
        } else if (const auto sw = switches().find(flag); sw != switches().end()) {
            parsed.options.*(sw->second) = true;
        } else if (const auto va = valued_flags().find(flag); va != valued_flags().end()) {
            // A valued flag with no following word, or whose value fails its setter, stops
            // parsing. The next word is taken as the value even if it starts with --.
            if (i + 1 == args.size() || !va->second(parsed.options, args[i + 1])) {
                parsed.error = "bad or missing value for " + std::string(flag);
                return parsed;
            }
            // Skips the word just used as the value.
            ++i;
        } else {
            parsed.error = tools::not_an_option(flag);
            return parsed;
        }
    }
    // Ranges are checked only after all words are read, so each option is judged by its final
    // value.
    parsed.error = check(parsed.options);
    return parsed;
}

std::string usage() {
    // A raw string, so the line breaks and column spacing print exactly as written.
    return R"(usage: tolvek-sim --out DIR [options]
       tolvek-sim -h | --help | --version

Simulates a survey flight and writes DIR/gps.txt, DIR/ins.txt, DIR/truth.txt
and DIR/dialogue.txt (standard input for tolvek). The same options and seed
always give the same bytes.

  --out DIR             output directory, created if needed (required)
  --duration S          flight length in seconds, up to 259199 (72 h; default 3600)
  --start-hour H        INS time of the first record, decimal hours (default 10)
  --ins-rate HZ         INS records per second, 1 to 400 (default 50)
  --gps-rate HZ         GPS records per second, 0.5 to 10 (default 1)
  --gps-noise M         GPS noise, standard deviation per horizontal axis in
                        metres, 0 to 1000; the vertical noise is twice as large
                        (default 0.5)
  --outages N           number of GPS outages, 0 to 1000 (default 2)
  --outage-length S     length of each outage in seconds (default 60)
  --gps-header          numbered GPS layout with a header line
  --gps-days N          whole days added to the GPS times (default 0)
  --tshift S            GPS time stamps run this many seconds ahead of INS time,
                        -86400 to 86400 (default 0)
  --insalth             the 8th INS value is the better height; the 4th is poorer
  --tau S               draping time constant written to the dialogue, 0 to 86400
                        (default 60)
  --seed N              random seed (default 1)
  --no-truth            do not write truth.txt
  --lever-arm X,Y,Z     the GPS antenna's position from the INS point in metres,
                        body frame: X forward, Y right, Z down (at most 100 m);
                        the INS records carry the attitude it turns with in
                        degrees: a1 roll (right wing down > 0), a2 pitch (nose
                        up > 0), a3 heading (clockwise from north), applied
                        heading, then pitch, then roll
  --formats             also write the GPS as gps.pos (solution file), gps.nmea
                        and gps.csv, the INS as ins.csv and ins.sbet (binary),
                        for tolvek-convert
  -h, --help            show this text
  --version             show the version

The files of DIR are replaced together, only by a complete run: a run that
fails or is killed leaves them as they were.

Exit codes: 0 done; 2 a mistake on the command line; 12 a file or DIR
cannot be written (the message gives the system's reason).
)";
}

}  // namespace sim
