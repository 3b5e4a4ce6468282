// tolvek-convert's command line: its options into one conversion, and --help.

#include "args.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "tolvek/calendar.hpp"
#include "tolvek/fields.hpp"

namespace convert {

namespace {

using tolvek::ConvertTo;

// Maps each --to word to its ConvertTo value. set_valued searches it in order, and a word not in
// it is an unusable value.
constexpr struct {
    const char* name;
    ConvertTo to;
} target_names[] = {{"gps", ConvertTo::gps},  {"ins", ConvertTo::ins},
                    {"csv", ConvertTo::csv},  {"geojson", ConvertTo::geojson},
                    {"kml", ConvertTo::kml},  {"gpx", ConvertTo::gpx},
                    {"sbet", ConvertTo::sbet}};

// A finite number as the library reads numbers.
bool to_real(std::string_view text, double& v) {
    // A value is kept only if it parses and is finite, so --max-gap and --max-sd never take an
    // infinite or NaN limit.
    return tolvek::parse_number(text, v) && std::isfinite(v);
}

// Applies one option with a value; false when the value is unusable.
bool set_valued(Args& a, std::string_view flag, std::string_view v) {
    // Each branch stores into Args and returns true, or returns false. parse_args turns false into
    // "bad or missing value for FLAG" and stops, so a value stored before failing is never used.
    tolvek::ReadOptions& o = a.options.read;
    double x;
    long n;
    if (flag == "-o" || flag == "--output") {
        // "-" becomes an empty output, which Args documents as standard output. An empty value is
        // refused by the return.
        a.output = v == "-" ? std::string_view() : v;  // "-": standard output
        return !v.empty();
    }
    if (flag == "--to") {
        for (const auto& t : target_names) {
            if (v == t.name) {
                a.options.to = t.to;
                return true;
            }
        }
        return false;
    }
    if (flag == "--from") return tolvek::format_named(v, o.from);
    if (flag == "--columns") {
        o.columns = v;
        // Only the presence of an '=' is checked: "time" is refused, "time=gps_time" passes.
        return v.find('=') != std::string_view::npos;
    }
    if (flag == "--date") {
        tolvek::Date d;
        if (!tolvek::date_named(v, d)) return false;
        o.date = d;
        return true;
    }
    if (flag == "--gps-week" || flag == "--gps-day") {
        // The day must be 0..6 and the week 0..9999, so --gps-day 7 or --gps-week -1 is unusable.
        if (!tolvek::parse_whole(v, n) || n < 0 || n > (flag == "--gps-day" ? 6 : 9999))
            return false;
        (flag == "--gps-day" ? a.gps_day : a.gps_week) = n;
        return true;
    }
    if (flag == "--date-from") {
        a.date_from = v;
        return !v.empty();
    }
    if (flag == "--height") {
        if (v != "msl" && v != "ellipsoid") return false;
        o.height = v == "msl" ? tolvek::NmeaHeight::msl : tolvek::NmeaHeight::ellipsoid;
        return true;
    }
    if (flag == "--leap-seconds") {
        // The count is limited to 0..100 before narrowing to int, so the cast keeps the value.
        if (!tolvek::parse_whole(v, n) || n < 0 || n > 100) return false;
        o.leap_seconds = static_cast<int>(n);
        return true;
    }
    if (flag == "--max-gap") {
        // !(x > 0.0) refuses zero and negative limits.
        if (!to_real(v, x) || !(x > 0.0)) return false;
        o.max_gap = x;
        return true;
    }
    if (flag == "--min-quality") {
        tolvek::Quality q;
        if (!tolvek::quality_named(v, q)) return false;
        o.min_quality = q;
        return true;
    }
    if (flag == "--max-sd") {
        if (!to_real(v, x) || !(x > 0.0)) return false;
        o.max_sd = x;
        return true;
    }
    if (flag == "--day") {
        // Any non-negative whole number is accepted, with no upper bound.
        if (!tolvek::parse_whole(v, n) || n < 0) return false;
        o.day = n;
        return true;
    }
    // A flag listed in takes_value but handled by no branch above ends here and is reported as a
    // bad value.
    return false;
}

// Must name the flags that set_valued handles. A valued flag missing here would be refused by
// parse_args as an unknown option.
bool takes_value(std::string_view flag) {
    static constexpr std::string_view valued[] = {
        "-o",       "--output", "--to",           "--from",    "--columns",
        "--date",   "--height", "--leap-seconds", "--max-gap", "--min-quality",
        "--max-sd", "--day",    "--gps-week",     "--gps-day", "--date-from"};
    for (auto v : valued)
        if (flag == v) return true;
    return false;
}

// The date of the GPS week and day given, into the reading options.
std::string take_dates(Args& a) {
    // Week and day form a single date source, so giving only one of them is refused before the
    // sources are counted.
    if (a.gps_week.has_value() != a.gps_day.has_value())
        return "--gps-week and --gps-day go together: give both";
    // Each given source adds 1, as bool promotes to int: --date together with --date-from gives 2
    // and is refused.
    const int given = a.options.read.date.has_value() + a.gps_week.has_value() +
                      static_cast<int>(!a.date_from.empty());
    if (given > 1) return "give one of --date, --gps-week with --gps-day, and --date-from";
    // The day count passed is week*7+day: week 2000, day 3 gives 14003. --date-from is left
    // unresolved here for the caller, which reads the file.
    if (a.gps_week) a.options.read.date = tolvek::date_of_gps_day(*a.gps_week * 7 + *a.gps_day);
    return {};
}

// The option combinations that cannot work, whatever the file holds.
std::string check(const Args& a) {
    // The rules depend only on the options, so they run before any file is opened. The first rule
    // that fails supplies the message.
    const tolvek::ReadOptions& o = a.options.read;
    const tolvek::ConvertTo to = a.options.to;
    if (a.input.empty()) return "no input file given";
    // For INS output, GPS-only filters, --height msl and formats that hold only GPS records are
    // refused.
    if (to == tolvek::ConvertTo::ins) {
        if (o.resample) return "--resample is for GPS output";
        if (o.min_quality || o.max_sd) return "--min-quality and --max-sd are for GPS output";
        if (o.height == tolvek::NmeaHeight::msl) return "--height msl is for GPS output from NMEA";
        if (o.from == tolvek::Format::solution || o.from == tolvek::Format::nmea ||
            o.from == tolvek::Format::plain || o.from == tolvek::Format::numbered ||
            o.from == tolvek::Format::gpx)
            return std::string("--from ") + tolvek::name_of(o.from) + " holds GPS, not INS records";
    } else if (to != tolvek::ConvertTo::gps) {
        if (o.day) return "--day is for --to ins";
    } else {
        if (o.from == tolvek::Format::sbet || o.from == tolvek::Format::ins_plain ||
            o.from == tolvek::Format::draped)
            return std::string("--from ") + tolvek::name_of(o.from) + " needs --to ins";
        if (o.day) return "--day is for INS output";
    }
    return {};
}

}  // namespace

ParsedArgs parse_args(std::span<const std::string_view> args) {
    ParsedArgs parsed;
    Args& o = parsed.args;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        // Flags without a value are matched first. A word starting with '-' that takes_value does
        // not know is an unknown option, but a lone "-" falls through as a file name.
        if (a == "--resample") {
            o.options.read.resample = true;
        } else if (a == "--utc") {
            o.options.read.utc = true;
        } else if (takes_value(a)) {
            // A flag given as the last word, or one whose value set_valued refuses, stops parsing
            // at once. The value word may itself start with '-', as in -o -.
            if (i + 1 == args.size() || !set_valued(o, a, args[i + 1])) {
                parsed.error = "bad or missing value for " + std::string(a);
                return parsed;
            }
            // Skips the value word the flag consumed.
            ++i;
        } else if (a.size() > 1 && a[0] == '-') {
            parsed.error = "unknown option " + std::string(a);
            return parsed;
        } else if (o.input.empty()) {
            o.input = a;
        } else {
            parsed.error = "more than one input file: " + std::string(a);
            return parsed;
        }
    }
    // take_dates may set options.read.date, which check then sees. check runs only when take_dates
    // returned no message.
    parsed.error = take_dates(o);
    if (parsed.error.empty()) parsed.error = check(o);
    return parsed;
}

// The text ends in a line end, which answer_help_or_version strips before put_line adds its own.
std::string usage() {
    return R"(usage: tolvek-convert [options] INPUT [-o OUTPUT]
       tolvek-convert -h | --help | --version

Converts a GNSS track (default) or an INS trajectory (--to ins) into the
layout tolvek reads, or either kind of track into CSV, GeoJSON, KML, GPX or
a binary SBET trajectory for other programs (--to csv|geojson|kml|gpx|sbet).
INPUT "-" is standard input; without -o the records go to standard output.
A summary goes to standard error.

Formats, detected from the content or given with --from:
  solution   solution file: % header lines, week and seconds or date and time
             (GPST or UTC), lat/lon in degrees or d m s, or x/y/z (WGS84)
  nmea       NMEA 0183 GGA sentences, each dated from the nearest RMC or ZDA
             (or --date)
  plain      tolvek's GPS layout: time lat lon height
  numbered   tolvek's numbered GPS layout: a header line, then n lat lon height time
  table      a delimited table (comma, semicolon, tab or blanks) with a header row;
             times in seconds of the week or day, Unix or GPS time (s, ms, us,
             ns) or ISO 8601
  ins        tolvek's INS layout (eight values, time in decimal hours)
  sbet       binary trajectory, 17 little-endian doubles per record (INS)
  draped     tolvek's output tolvek.pos, read back as INS
  gpx        GPX 1.0 or 1.1 track points (trkpt) with ele and UTC time

Options:
  -o, --output FILE   write FILE (a new file replaces it only when complete);
                      "-" is standard output
  --to WHAT           what to write (default gps):
                      gps, ins  tolvek's GPS or INS layout
                      csv       a header row (names with units), then time in
                                GPST and UTC (ISO 8601), GPS week and seconds,
                                lat_deg lon_deg height_m, and quality sd_m
                                (GPS) or roll pitch heading h2 (INS)
                      geojson   one Point feature per record, [lon, lat, h],
                                the CSV's columns as properties
                      kml       one LineString, altitudeMode absolute
                      gpx       GPX 1.1 track points with UTC times
                      sbet      17 little-endian doubles per record: GPS
                                seconds of the week, lat lon (rad), height,
                                x/y/z velocity, roll pitch platform-heading
                                (rad, from a1..a3), wander angle, x/y/z
                                acceleration and angular rate; what the track
                                lacks is 0; hours of the day need --date
                      Tables are INS when they have roll, pitch, heading or
                      alt_height columns. Without a date (from the file or
                      --date) the file's own GPS seconds are written.
  --from FORMAT       the input format, one of the names above
  --columns LIST      table columns by header name or number, e.g.
                      time=gps_time,lat=latitude,lon=longitude,height=h_ell;
                      roles: time lat lon height week quality sd sdn sde sdu
                      a1 a2 a3 (or roll pitch heading) alt; time=NAME:unix,
                      :gps or :seconds says what a time column counts
  --utc               the times are UTC, whatever the file says (a solution
                      file's GPST, a table's times without a zone): put on GPS
                      time by the leap seconds of their date; times without a
                      date (tolvek's layouts, sbet, a table's seconds) by
                      --leap-seconds, else those of --date, else the latest
                      count; times a file stamps as UTC are moved once
  --date YYYY-MM-DD   UTC date at the start of an NMEA log; needed when no RMC
                      or ZDA sentence dates it, and used over the log's own
                      dates (with a warning where they differ); for csv,
                      geojson, kml, gpx and sbet also the date of seconds of
                      the day (or of its GPS week) of an undated file
  --gps-week W --gps-day D
                      the same date as GPS week W (full number) and its day D
                      (0 Sunday .. 6), as tolvek's note on a run names them
  --date-from FILE    the same date from the first record of FILE, a track
                      file that names its date (e.g. the GPS file of the run
                      that wrote tolvek.pos)
  --height msl        NMEA: the GGA altitude above mean sea level as the
                      height, for receivers that give no geoid separation
                      (default ellipsoid: altitude + separation; GGA without
                      the separation are skipped)
  --leap-seconds N    GPS - UTC in seconds for every date (default: the
                      system's leap-second list, else a table of the program)
  --resample          GPS on every whole second covered, linear interpolation
  --max-gap S         longest interval --resample bridges (default 1.2 s)
  --min-quality Q     keep fixes of quality Q or better: fix, float, ppp, dgps,
                      sbas, single (best to worst; or the numbers 1..6)
  --max-sd M          keep fixes whose standard deviations are at most M metres
  --day N             INS: whole days removed from the times (default: the
                      day of the first record)
  -h, --help          show this text
  --version           show the version

Exit codes: 0 done; 2 usage mistake; 3 an option contradicts the file or the
format is not recognised; 4 no usable record, or a line too long to read;
8 input file missing; 12 a file cannot be read or written (the system's
reason is given). A failed or killed run leaves OUTPUT as it was.
)";
}

std::string with_option(const std::string& parameter, const std::string& message) {
    // Only messages that begin with the parameter's name are rewritten: parameter max_sd with
    // "max_sd: too small" gives "--max-sd: too small".
    if (parameter.empty() || !message.starts_with(parameter)) return message;
    std::string option = "--" + parameter;
    // Underscores become hyphens in the option only. The rest of the message is appended
    // unchanged.
    std::replace(option.begin(), option.end(), '_', '-');
    return option + message.substr(parameter.size());
}

}  // namespace convert
