#include "formats/detect.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "formats/calendar.hpp"
#include "formats/columns.hpp"
#include "formats/exit_codes.hpp"
#include "formats/fields.hpp"
#include "formats/nmea_sentence.hpp"
#include "formats/readers.hpp"
#include "text/shown.hpp"

namespace tolvek::formats {

namespace {

// Text has almost no control bytes besides tabs and line ends; records of
// doubles have many.
bool binary(std::string_view head) {
    const std::size_t n = std::min<std::size_t>(head.size(), 4096);
    std::size_t control = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(head[i]);
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f) ++control;
    }
    return control * 100 > n;
}

// The encoding of text in two bytes a character, as spreadsheet programs
// save CSV under "Unicode": "UTF-16" after a byte order mark, else UTF-16LE
// or UTF-16BE where every other byte is zero beside ASCII characters; empty
// for anything else.
std::string utf16(std::string_view head) {
    if (head.starts_with("\xff\xfe") || head.starts_with("\xfe\xff")) return "UTF-16";
    const std::size_t n = std::min<std::size_t>(head.size(), 4096) & ~std::size_t{1};
    if (n < 4) return {};
    for (const std::size_t zero : {1, 0}) {
        bool all = true;
        for (std::size_t i = 0; i < n && all; i += 2)
            all = head[i + zero] == 0 && head[i + 1 - zero] != 0;
        if (all) return zero == 1 ? "UTF-16LE" : "UTF-16BE";
    }
    return {};
}

[[noreturn]] void utf16_refused(const std::string& name, const std::string& encoding) {
    throw RunFailure{exit_contradiction,
                     name + " is " + encoding +
                         " text, which tolvek does not read: convert it to UTF-8 first, e.g. "
                         "iconv -f " +
                         encoding + " -t UTF-8 FILE > FILE.utf8"};
}

// The non-empty lines of the head, one at a time, and their line numbers (the
// last, possibly cut, is dropped).
class HeadLines {
  public:
    explicit HeadLines(std::string_view head) : rest_(head) {}
    bool next(std::string_view& line) {
        for (;;) {
            ++number_;
            const std::size_t lf = rest_.find('\n');
            if (lf == std::string_view::npos) {
                line = trimmed(rest_);
                rest_ = {};
                return !line.empty();
            }
            line = rest_.substr(0, lf);
            rest_.remove_prefix(lf + 1);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            line = trimmed(line);
            if (!line.empty()) return true;
        }
    }
    // The number of the line next() gave last.
    long number() const { return number_; }

  private:
    std::string_view rest_;
    long number_ = 0;
};

bool all_numbers(std::string_view line, std::size_t& count) {
    std::string spaced(line);
    for (char& c : spaced)
        if (c == ',') c = ' ';
    const Fields f(spaced, Delimiter::blanks);
    double v;
    for (std::size_t i = 0; i < f.size(); ++i)
        if (!to_real(f[i], v)) return false;
    count = f.size();
    return count > 0;
}

// `line` is empty when the head ran out of lines while looking past comments.
bool table_header(std::string_view line, const std::string& columns) {
    if (line.starts_with('#')) line.remove_prefix(1);
    std::vector<std::string_view> names;
    split_header(line, delimiter_of(line), names);
    try {
        return map_columns(names, columns).usable();
    } catch (const RunFailure&) {
        return false;
    }
}

// A '#' line taken as a table's header row: the first line after the
// comments holds the columns it takes. Phones' logs comment the names of
// each of their record kinds, and one kind's names do not make the log
// that kind's table; their first records are another kind, of fewer fields.
bool commented_header(std::string_view line, HeadLines rest, const std::string& columns) {
    if (!table_header(line, columns)) return false;
    std::string_view row;
    while (rest.next(row) && row.starts_with('#')) {
    }
    if (row.empty()) return true;
    line.remove_prefix(1);
    std::vector<std::string_view> names;
    split_header(line, delimiter_of(line), names);
    std::vector<std::string_view> fields;
    split_fields(row, delimiter_of(line), fields);
    return fields.size() >= map_columns(names, columns).fields_needed();
}

// The first records of a head taken as a binary trajectory: times of a week
// that do not go back (but for the next week's start, a fall of more than
// half a week, as the reader takes it), latitudes and longitudes in range
// (radians), heights within 100 km. A file cut short (as a recording that
// stopped leaves it) holds a whole record at least; its cut record is checked
// too where it still holds those four values. Receiver logs, other binary
// files and text in wide characters fail this at once.
bool plausible_trajectory(std::string_view head, bool whole_file) {
    constexpr std::size_t checked = 64;
    const std::size_t whole = head.size() / sbet_record_size;
    const bool cut_checked = whole_file && head.size() % sbet_record_size >= 4 * sizeof(double);
    const std::size_t records = std::min(whole + (cut_checked ? 1 : 0), checked);
    if (whole == 0) return false;
    constexpr double pi = std::numbers::pi;
    double last = -1.0;
    for (std::size_t k = 0; k < records; ++k) {
        double v[4];  // time, latitude, longitude, height
        std::memcpy(v, head.data() + k * sbet_record_size, sizeof v);
        const bool on = v[0] >= last || last - v[0] > 0.5 * seconds_per_week;
        const bool sound = v[0] >= 0.0 && v[0] < seconds_per_week + 86400.0 && on &&
                           std::fabs(v[1]) <= pi / 2 && v[2] >= -pi && v[2] <= 2 * pi &&
                           std::fabs(v[3]) < 1e5;
        if (!sound) return false;
        last = v[0];
    }
    return true;
}

// An XML text whose root element is gpx: an XML declaration, comments or
// blanks may come first.
bool gpx_head(std::string_view head) {
    const std::string_view text = trimmed(head);
    return (text.starts_with("<?xml") || text.starts_with("<!--") || text.starts_with("<gpx")) &&
           text.find("<gpx") != std::string_view::npos;
}

// An Android GnssLogger log: '#' header lines naming the columns of its kinds
// of lines (Raw, Fix, Status, Accel ...), then those lines.
bool gnss_logger_head(std::string_view head) {
    HeadLines lines(head);
    std::string_view line;
    while (lines.next(line))
        if (line.starts_with("# Fix,Provider,") || line.starts_with("# Raw,")) return true;
    return false;
}

[[noreturn]] void gnss_logger_refused(const std::string& name) {
    throw RunFailure{exit_contradiction,
                     name +
                         " is an Android GnssLogger log, which tolvek does not read: its Fix "
                         "lines hold the phone's positions (provider, latitude, longitude, "
                         "altitude, ..., UnixTimeMillis), its Raw lines raw GNSS measurements"};
}

// The reading option that gives the format, for the kind of track read.
std::string format_words(Target to) {
    switch (to) {
        case Target::gps:
            return "the format of the GPS track (from)";
        case Target::ins:
            return "the format of the INS track (from)";
        default:
            return "the format of the track (from)";
    }
}

}  // namespace

bool draped_head(std::string_view head) {
    std::string_view line = head.substr(0, head.find('\n'));
    if (line.ends_with('\r')) line.remove_suffix(1);
    double values[draped_values];
    return read_draped_line(line, values) == draped_values;
}

bool numbers_first(std::string_view head) {
    HeadLines lines(head);
    std::string_view first;
    std::size_t count = 0;
    return !lines.next(first) || all_numbers(first, count);
}

Format detect(std::string_view head, Target to, const std::string& columns, const std::string& name,
              bool whole_file) {
    if (const std::string encoding = utf16(head);
        !encoding.empty() && !plausible_trajectory(head, whole_file))
        utf16_refused(name, encoding);
    if (binary(head)) {
        if (plausible_trajectory(head, whole_file)) return Format::sbet;
        throw RunFailure{exit_contradiction,
                         name +
                             " holds binary data that is not a trajectory of 17 doubles per "
                             "record (its first records' times, latitudes or longitudes are "
                             "out of range); give " +
                             format_words(to) + " if it is a format tolvek reads"};
    }
    head = without_bom(head);
    if (gpx_head(head)) return Format::gpx;
    if (draped_head(head)) return Format::draped;
    HeadLines lines(head);
    std::string_view first;
    if (!lines.next(first))
        throw RunFailure{exit_contradiction,
                         name + " is empty: nothing tells its format; give " + format_words(to)};
    // Comment lines (as loggers write them) are looked past, unless one is a
    // table's header row.
    std::string_view line = first;
    long number = lines.number();
    while (line.starts_with('#') && !commented_header(line, lines, columns) && lines.next(line))
        number = lines.number();
    // Solution files name their columns in a '%' line between blanks; robot
    // logs' tables start their comma-separated header row with one.
    if (line.starts_with('%') &&
        !(line.find(',') != std::string_view::npos && table_header(line.substr(1), columns)))
        return Format::solution;
    if (unwrapped(line).starts_with('$')) return Format::nmea;
    std::size_t count = 0;
    // An export takes either kind of track; eight values are then tolvek's INS layout.
    const bool gps = to != Target::ins;
    const bool ins = to != Target::gps;
    if (all_numbers(line, count)) {
        if (ins && count >= 8) return Format::ins_plain;
        if (gps && count >= 4) return Format::plain;
    } else {
        // Columns given by the user make a table of a header row they name.
        if (table_header(line, columns) || !columns.empty()) return Format::table;
        std::string_view second;
        if (gps && line == first && lines.next(second) && all_numbers(second, count) && count >= 5)
            return Format::numbered;
    }
    if (gnss_logger_head(head)) gnss_logger_refused(name);
    // The line past the comments is the one that tells nothing, unless
    // there are only comments (the head ran out of lines).
    const bool past = !line.empty() && line.data() != first.data();
    throw RunFailure{exit_contradiction,
                     "cannot tell the format of " + name + " from its " +
                         (past ? "line " + std::to_string(number) : std::string("first line")) +
                         " \"" + tolvek::shown(past ? line : first, 60) + "\"; give " +
                         format_words(to) + ", and for a table its columns (columns)"};
}

bool names_ins_columns(std::string_view head, const std::string& columns) {
    HeadLines lines(head);
    std::string_view line;
    while (lines.next(line)) {
        if (line.starts_with('#') && !table_header(line, columns)) continue;
        if (line.starts_with('#')) line.remove_prefix(1);
        try {
            std::vector<std::string_view> names;
            split_header(line, delimiter_of(line), names);
            const ColumnMap m = map_columns(names, columns);
            for (Role r : {Role::a1, Role::a2, Role::a3, Role::alt})
                if (m[r] != ColumnMap::none) return true;
        } catch (const RunFailure&) {
            // A header the table reader refuses says so itself.
        }
        return false;
    }
    return false;
}

}  // namespace tolvek::formats
