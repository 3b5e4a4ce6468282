// Delimited tables with a header row: the columns are found by name (or
// given with --columns); the time is seconds (of the week or of the day, or
// of the week a week column gives), Unix or GPS time counted from its epoch
// in s, ms, us or ns, or an ISO 8601 date-time.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "formats/calendar.hpp"
#include "formats/columns.hpp"
#include "formats/exit_codes.hpp"
#include "formats/fields.hpp"
#include "formats/iso_time.hpp"
#include "formats/readers.hpp"
#include "formats/undated_utc.hpp"
#include "text/plain_real.hpp"
#include "text/shown.hpp"

namespace tolvek::formats {

namespace {

constexpr double degrees_per_radian = 180.0 / std::numbers::pi;
constexpr long unix_epoch_gps_days = -3657;  // 1970-01-01 counted from 1980-01-06
constexpr double max_plain_seconds = 1e8;    // below: seconds of the week or day
constexpr const char* time_taken =
    "tolvek takes seconds of the GPS week or day (below 1e8), Unix or GPS time in s, ms, us or "
    "ns from 1980 to 2099, or ISO 8601 date-times";

// Limits beyond which a value cannot be written (the fields of tolvek's
// layouts hold less); values just inside are left to the writer's check.
constexpr double max_gps_seconds = 1e8;
constexpr double max_height = 1e5;  // m
constexpr double max_passed = 1e6;

// The header row: the first line that is neither empty nor a '#' comment,
// or a '#' line whose names are those of a table.
bool find_header(LineSource& lines, const std::string& choices, Delimiter& d,
                 std::vector<std::string_view>& names, ColumnMap& map) {
    std::string_view line;
    while (lines.next(line)) {
        const std::string_view t = trimmed(line);
        if (t.empty()) continue;
        const bool comment = t.front() == '#';
        d = delimiter_of(t);
        split_header(comment ? t.substr(1) : t, d, names);
        try {
            map = map_columns(names, choices);
        } catch (const RunFailure&) {
            if (!comment) throw;
            continue;
        }
        if (!comment || map.usable()) return true;
    }
    return false;
}

// Digits before the point of a number of the form [+-]digits[.digits],
// leading zeros left out; -1 for any other form (an exponent, say).
int integer_digits(std::string_view text) {
    std::size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    while (i < text.size() && text[i] == '0') ++i;
    const std::size_t first = i;
    while (i < text.size() && plain::is_digit(text[i])) ++i;
    const std::size_t digits = i - first;
    if (i < text.size() && text[i] == '.') ++i;
    while (i < text.size() && plain::is_digit(text[i])) ++i;
    return i == text.size() && i > 0 ? static_cast<int>(digits) : -1;
}

// An epoch time of `decimals` decimal digits per second (0, 3, 6 or 9) as
// whole seconds and a fraction, taken from the digits so that nanoseconds
// since 1970 (beyond a double's 2^53) lose nothing before the fraction.
bool epoch_parts(std::string_view text, int decimals, std::int64_t& whole, double& fraction) {
    if (text.starts_with('+')) text.remove_prefix(1);
    const std::size_t point = std::min(text.find('.'), text.size());
    if (point < static_cast<std::size_t>(decimals)) return false;
    const std::size_t cut = point - static_cast<std::size_t>(decimals);
    whole = 0;
    for (std::size_t i = 0; i < cut; ++i) whole = whole * 10 + (text[i] - '0');
    // The sub-second digits, as many as a double keeps.
    std::uint64_t mant = 0;
    int taken = 0;
    for (std::size_t i = cut; i < text.size() && taken < 15; ++i) {
        if (text[i] == '.') continue;
        mant = mant * 10 + static_cast<std::uint64_t>(text[i] - '0');
        ++taken;
    }
    fraction = static_cast<double>(mant) / plain::exact_powers[taken];
    return true;
}

std::string quoted(std::string_view text) {
    std::string q = "\"";
    q.append(shown(text, 40)).append("\"");
    return q;
}

const char* role_text(Role r) {
    switch (r) {
        case Role::lat:
            return "latitude";
        case Role::lon:
            return "longitude";
        case Role::alt:
            return "alternative height";
        default:
            return role_name(r);
    }
}

const char* accepted(Role r) {
    switch (r) {
        case Role::time:
            return time_taken;
        case Role::lat:
            return "tolvek takes -90 to 90 degrees";
        case Role::lon:
            return "tolvek takes -180 to 360 degrees";
        case Role::height:
        case Role::alt:
            return "tolvek takes heights within 100 km";
        default:
            return "tolvek takes values within 1e6";
    }
}

// The fields of a data row up to the last column taken, split in one pass
// that also reads the numbers of the columns taken: a number of the plain
// form that ends at its delimiter is read where it lies (the line lies in
// the input's block, which is readable past its end), any other field is
// cut at its delimiter and read when asked for.
class Row {
  public:
    Row(Delimiter d, std::size_t fields) : d_(d), cells_(fields), numeric_(fields, false) {}

    // Column `i` holds a number for a role; it is read while splitting.
    void numeric(std::size_t i) { numeric_[i] = d_ != Delimiter::semicolon; }

    void split(std::string_view line) {
        const char* p = line.data();
        const char* const end = p + line.size();
        n_ = 0;
        if (d_ == Delimiter::blanks) {
            while (n_ < cells_.size()) {
                while (p < end && is_blank(*p)) ++p;
                if (p == end) return;
                if (!take_number(p, end, is_blank)) {
                    const char* start = p;
                    while (p < end && !is_blank(*p)) ++p;
                    put({start, static_cast<std::size_t>(p - start)});
                }
            }
            return;
        }
        const char sep = static_cast<char>(d_);
        for (;;) {
            if (!take_number(p, end, [sep](char c) { return c == sep; })) {
                const auto* stop = static_cast<const char*>(std::memchr(p, sep, end - p));
                if (stop == nullptr) stop = end;
                put(trimmed({p, static_cast<std::size_t>(stop - p)}));
                p = stop;
            }
            if (p == end || n_ == cells_.size()) return;
            ++p;  // the delimiter
        }
    }

    std::string_view text(std::size_t i) const {
        return i < n_ ? cells_[i].text : std::string_view{};
    }
    bool real(std::size_t i, double& v) const {
        if (i >= n_) return false;
        if (!cells_[i].read) return to_real(cells_[i].text, v);
        v = cells_[i].value;
        return true;
    }
    // Column `i` held a plain number other than zero, of at most `d` decimals.
    bool plain_within(std::size_t i, int d) const {
        return i < n_ && cells_[i].read && cells_[i].decimals <= d && cells_[i].value != 0.0;
    }

  private:
    struct Cell {
        std::string_view text;
        double value;
        int decimals;  // digits after the point, where `read`
        bool read;     // `value` holds the number the text gives
    };
    static bool is_blank(char c) { return c == ' ' || c == '\t'; }

    // A number read where it lies, when it ends at the line's end or at a
    // field end; `p` then stands at that end.
    template <class FieldEnd>
    bool take_number(const char*& p, const char* end, FieldEnd&& field_end) {
        if (!numeric_[n_]) return false;
        double v;
        int decimals;
        const char* q = tolvek::parse_plain_real(p, v, decimals);
        if (q == nullptr || (q != end && !field_end(*q))) return false;
        cells_[n_++] = {{p, static_cast<std::size_t>(q - p)}, v, decimals, true};
        p = q;
        return true;
    }
    void put(std::string_view text) { cells_[n_++] = {text, 0.0, 0, false}; }

    Delimiter d_;
    std::vector<Cell> cells_;
    std::vector<bool> numeric_;
    std::size_t n_ = 0;  // fields of the row last split
};

class Table {
  public:
    Table(Input& in, ReadContext& cx) : lines_(in), cx_(cx), row_(header(in, cx)) {
        for (std::size_t r = 0; r < role_count; ++r) {
            const auto role = static_cast<Role>(r);
            if (has(role) && role != Role::quality && role != Role::week)
                row_.numeric(column(role));
        }
    }

    // Splits the next data row; false at the end of the input.
    bool next() {
        std::string_view line;
        while (lines_.next(line)) {
            const std::string_view text = trimmed(line);
            if (text.empty() || text.front() == '#') continue;
            ++cx_.tally.read;
            row_.split(line);
            return true;
        }
        return false;
    }
    long line() const { return lines_.line_number(); }
    bool has(Role r) const { return map_[r] != ColumnMap::none; }

    bool real(Role r, double& v) {
        if (!row_.real(column(r), v)) return failed(r, false);
        if (map_.in_radians(r)) v *= degrees_per_radian;
        return true;
    }
    // A value of an optional column: `fallback` when the table has none.
    bool optional(Role r, double fallback, double limit, double& v) {
        if (!has(r)) {
            v = fallback;
            return true;
        }
        return real(r, v) && (std::fabs(v) < limit || failed(r, true));
    }
    std::string_view field(Role r) const { return row_.text(column(r)); }
    // The value of `r` is what a field of `d` decimals shows of it: its text
    // was a plain number of no more decimals, taken as it is, other than zero
    // (whose sign the field may not keep). A role without a column gives 0.
    bool shown_exactly(Role r, int d) const {
        return !has(r) || (!map_.in_radians(r) && row_.plain_within(column(r), d));
    }

    bool time(double& t) {
        const std::string_view text = field(Role::time);
        if (text.size() >= 19 && text[4] == '-' && text[7] == '-')
            return iso_time(text, t) ? taken("ISO 8601") : failed(Role::time, false);
        double raw;
        if (!row_.real(column(Role::time), raw)) return failed(Role::time, false);
        TimeScale scale = map_.time_scale;
        if (scale == TimeScale::automatic)
            scale = std::fabs(raw) < max_plain_seconds
                        ? TimeScale::seconds
                        : (map_.epoch_is_gps ? TimeScale::gps : TimeScale::unix_time);
        if (scale == TimeScale::seconds) return seconds(raw, t);
        int digits = integer_digits(text);
        if (digits < 0) digits = raw == 0 ? 0 : static_cast<int>(std::log10(std::fabs(raw))) + 1;
        return epoch(text, digits, scale, t);
    }

    bool position(double& lat, double& lon, double& h) {
        return real(Role::lat, lat) && (std::fabs(lat) <= 90.0 || failed(Role::lat, true)) &&
               real(Role::lon, lon) &&
               ((lon >= -180.0 && lon <= 360.0) || failed(Role::lon, true)) &&
               real(Role::height, h) && (std::fabs(h) < max_height || failed(Role::height, true));
    }

    // Counts the row last read as passed over, with what was wrong with its
    // first bad value.
    void pass_over() {
        const Role r = bad_role_;
        const std::string_view text = field(r);
        auto note = [&] {
            std::string n = role_text(r);
            n.append(" column ").append(column_name(r)).append(" holds ");
            n.append(text.empty() ? std::string("nothing") : quoted(text));
            if (bad_range_)
                n.append(*bad_as_ ? ", " : "").append(bad_as_).append("; ").append(accepted(r));
            return n;
        };
        cx_.tally.skip(bad_range_ ? Skip::out_of_range : Skip::unreadable, line(), note);
    }

    // Each role and the column taken for it, for the summary; `ins` lists
    // the INS values also where the table has none.
    std::string columns(bool ins) const {
        std::string out;
        for (std::size_t i = 0; i < role_count; ++i) {
            const auto r = static_cast<Role>(i);
            const bool ins_value =
                r == Role::a1 || r == Role::a2 || r == Role::a3 || r == Role::alt;
            const bool gps_value = r == Role::quality || r == Role::sd || r == Role::sdn ||
                                   r == Role::sde || r == Role::sdu;
            // INS values are listed also where the table has none: they are then 0.
            if ((ins_value && !ins) || (gps_value && ins) || (!ins_value && !has(r))) continue;
            out += out.empty() ? "" : ", ";
            out += role_name(r);
            if (!has(r)) {
                out += r == Role::alt ? " none (the height)" : " none (0)";
                continue;
            }
            out.append(" ").append(column_name(r));
            if (r == Role::time && !time_as_.empty()) out.append(" (").append(time_as_).append(")");
            if (map_.in_radians(r)) out += " (rad)";
        }
        return out;
    }

    bool unreadable(Role r) { return failed(r, false); }

  private:
    // `why`: what the value was taken as, when that is why it is out of range.
    bool failed(Role r, bool range, const char* why = "") {
        bad_role_ = r;
        bad_range_ = range;
        bad_as_ = why;
        return false;
    }
    // The first time read says how the times were taken, for the summary.
    bool taken(const char* as) {
        if (time_as_.empty()) time_as_ = as;
        return true;
    }
    std::string column_name(Role r) const {
        const std::string& name = names_[static_cast<std::size_t>(r)];
        return name.empty() ? std::to_string(map_[r] + 1) : quoted(name);
    }

    // Seconds of the GPS week or day (of the week of a week column when there is one).
    bool seconds(double raw, double& t) {
        if (map_.time_in_ms) raw /= 1000.0;
        long week = -1;
        if (has(Role::week) && (!to_int(field(Role::week), week) || week < 0))
            return failed(Role::week, false);
        t = week >= 0 ? cx_.clock.at(week, raw) : unwrap_(raw);
        if (cx_.options.utc)
            t += week >= 0 ? cx_.leap.at_week(week, raw) : undated_leap(cx_.options, cx_.leap);
        if (cx_.to == Target::gps && std::fabs(t) >= max_gps_seconds)
            return failed(Role::time, true, "seconds beyond 1e8");
        return taken(week >= 0 ? "seconds of the GPS week" : "seconds");
    }

    // Unix or GPS time from its epoch; the number of its digits gives the unit.
    bool epoch(std::string_view text, int digits, TimeScale scale, double& t) {
        const bool unix_time = scale == TimeScale::unix_time;
        static constexpr const char* as[2][4] = {
            {"GPS time in s", "GPS time in ms", "GPS time in us", "GPS time in ns"},
            {"Unix time in s", "Unix time in ms", "Unix time in us", "Unix time in ns"}};
        static constexpr const char* outside[2][4] = {
            {"as GPS time in s outside 1980 to 2099", "as GPS time in ms outside 1980 to 2099",
             "as GPS time in us outside 1980 to 2099", "as GPS time in ns outside 1980 to 2099"},
            {"as Unix time in s outside 1980 to 2099", "as Unix time in ms outside 1980 to 2099",
             "as Unix time in us outside 1980 to 2099", "as Unix time in ns outside 1980 to 2099"}};
        const int unit = digits <= 11 ? 0 : (digits - 9) / 3;
        if (unit > 3) return failed(Role::time, true, "more digits than any time has");
        if (text.starts_with('-')) return failed(Role::time, true, "a time before 1980");
        std::int64_t whole;
        double fraction;
        if (integer_digits(text) >= 0) {
            if (!epoch_parts(text, 3 * unit, whole, fraction)) return failed(Role::time, false);
        } else {
            double v;
            to_real(text, v);
            v /= plain::exact_powers[3 * unit];
            whole = static_cast<std::int64_t>(std::floor(v));
            fraction = v - static_cast<double>(whole);
        }
        long day = static_cast<long>(whole / 86400);
        const double sod = static_cast<double>(whole - day * 86400) + fraction;
        if (unix_time) day += unix_epoch_gps_days;
        static const long end_day = gps_days(Date{2100, 1, 1});
        if (day < 0 || day >= end_day) return failed(Role::time, true, outside[unix_time][unit]);
        // Unix time is UTC that leaves leap seconds out; GPS time is UTC too
        // when the option utc says so.
        const bool utc = unix_time || cx_.options.utc;
        t = cx_.clock.at_day(day, utc ? sod + cx_.leap.at(day) : sod);
        return taken(as[unix_time][unit]);
    }

    // An ISO 8601 date-time; without a zone the time is GPS time, or UTC with --utc.
    bool iso_time(std::string_view text, double& t) {
        long day;
        double sod;
        if (!parse_iso_time(text, cx_.options.utc, cx_.leap, day, sod)) return false;
        t = cx_.clock.at_day(day, sod);
        return true;
    }

    // Reads the header row into map_ and names_; the row its data rows split into.
    Row header(Input& in, ReadContext& cx) {
        std::vector<std::string_view> names;
        Delimiter d = Delimiter::blanks;
        if (!find_header(lines_, cx.options.columns, d, names, map_))
            throw RunFailure{exit_contradiction, in.name() + " holds no header row"};
        if (!map_.usable() || map_[Role::height] == ColumnMap::none)
            throw RunFailure{exit_contradiction,
                             in.name() +
                                 ": the header row names no time, latitude, longitude and height "
                                 "columns; give them with columns"};
        for (std::size_t r = 0; r < role_count; ++r)
            if (map_.at[r] != ColumnMap::none)
                names_[r] = names[static_cast<std::size_t>(map_.at[r])];
        return Row(d, map_.fields_needed());
    }
    std::size_t column(Role r) const { return static_cast<std::size_t>(map_[r]); }

    LineSource lines_;
    ReadContext& cx_;
    ColumnMap map_;
    std::string names_[role_count];  // header names of the columns taken
    Row row_;                        // the data row last read
    Unwrap unwrap_;
    std::string time_as_;  // how the first time was taken
    Role bad_role_ = Role::time;
    bool bad_range_ = false;
    const char* bad_as_ = "";  // why the value is out of range, or empty
};

Quality table_quality(std::string_view text, bool& ok) {
    long q;
    ok = true;
    if (to_int(text, q)) {
        if (q >= 1 && q <= 6) return static_cast<Quality>(q);
        return q == 0 ? Quality::invalid : Quality::other;
    }
    Quality named;
    ok = !text.empty() && parse_quality(std::string(text).c_str(), named);
    return ok ? named : Quality::none;
}

class GpsTable final : public GpsReader {
  public:
    GpsTable(Input& in, ReadContext& cx) : table_(in, cx) {}

    bool next(GpsFix& fix) override {
        while (table_.next()) {
            if (parse(fix)) return true;
            table_.pass_over();
        }
        return false;
    }
    bool has_quality() const override { return table_.has(Role::quality); }
    bool has_sd() const override { return table_.has(Role::sd) || table_.has(Role::sdn); }
    std::string what() const override { return "table"; }
    std::string columns() const override { return table_.columns(false); }

  private:
    bool parse(GpsFix& fix) {
        fix.line = table_.line();
        fix.quality = Quality::none;
        fix.sd = -1;
        if (!table_.time(fix.time) || !table_.position(fix.lat, fix.lon, fix.h)) return false;
        if (table_.has(Role::quality)) {
            const std::string_view q = table_.field(Role::quality);
            bool ok = true;
            if (!q.empty()) fix.quality = table_quality(q, ok);
            if (!ok) return table_.unreadable(Role::quality);
        }
        for (Role r : {Role::sd, Role::sdn, Role::sde, Role::sdu}) {
            double sd;
            if (!table_.has(r)) continue;
            if (!table_.real(r, sd)) return false;
            fix.sd = std::max(fix.sd, std::fabs(sd));
        }
        return true;
    }

    Table table_;
};

class InsTable final : public InsReader {
  public:
    InsTable(Input& in, ReadContext& cx) : table_(in, cx) {}

    bool next(InsRecord& rec) override {
        while (table_.next()) {
            rec.line = table_.line();
            if (table_.time(rec.time) && table_.position(rec.lat, rec.lon, rec.h) &&
                table_.optional(Role::a1, 0.0, max_passed, rec.a[0]) &&
                table_.optional(Role::a2, 0.0, max_passed, rec.a[1]) &&
                table_.optional(Role::a3, 0.0, max_passed, rec.a[2]) &&
                table_.optional(Role::alt, rec.h, max_height, rec.alt)) {
                rec.as_written = as_written();
                return true;
            }
            table_.pass_over();
        }
        return false;
    }
    std::string what() const override { return "table"; }
    std::string columns() const override { return table_.columns(true); }

  private:
    // Every value of the row is what its field of tolvek's INS layout shows
    // (the alternative height is the height where there is none).
    bool as_written() const {
        return table_.shown_exactly(Role::lat, angle_decimals) &&
               table_.shown_exactly(Role::lon, angle_decimals) &&
               table_.shown_exactly(Role::height, height_decimals) &&
               table_.shown_exactly(Role::a1, passed_decimals) &&
               table_.shown_exactly(Role::a2, passed_decimals) &&
               table_.shown_exactly(Role::a3, passed_decimals) &&
               table_.shown_exactly(Role::alt, height_decimals);
    }

    Table table_;
};

}  // namespace

std::unique_ptr<GpsReader> gps_table_reader(Input& in, ReadContext& cx) {
    return std::make_unique<GpsTable>(in, cx);
}

std::unique_ptr<InsReader> ins_table_reader(Input& in, ReadContext& cx) {
    return std::make_unique<InsTable>(in, cx);
}

}  // namespace tolvek::formats
