// Delimited tables with a header row: the columns are found by name (or
// given with --columns); the time is seconds (of the week or of the day) or
// an ISO 8601 date-time.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "formats/calendar.hpp"
#include "formats/columns.hpp"
#include "formats/exit_codes.hpp"
#include "formats/fields.hpp"
#include "formats/readers.hpp"

namespace tolvek::formats {

namespace {

constexpr double degrees_per_radian = 180.0 / std::numbers::pi;

// The header row: the first line that is neither empty nor a '#' comment,
// or a '#' line whose names are those of a table.
bool find_header(LineSource& lines, const std::string& choices, Delimiter& d, ColumnMap& map) {
    std::string_view line;
    while (lines.next(line)) {
        const std::string_view t = trimmed(line);
        if (t.empty()) continue;
        const bool comment = t.front() == '#';
        d = delimiter_of(t);
        const Fields names(comment ? t.substr(1) : t, d);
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

class Table {
  public:
    Table(Input& in, ReadContext& cx) : lines_(in, cx.tally), cx_(cx) {
        if (!find_header(lines_, cx.options.columns, delimiter_, map_))
            throw RunFailure{exit_contradiction, in.name() + " holds no header row"};
        if (!map_.usable() || map_[Role::height] == ColumnMap::none)
            throw RunFailure{exit_contradiction,
                             in.name() +
                                 ": the header row names no time, latitude, longitude and height "
                                 "columns; give them with --columns"};
    }

    // The fields of the next data row; false at the end of the input.
    bool next(Fields& f) {
        std::string_view line;
        while (lines_.next(line)) {
            if (trimmed(line).empty() || trimmed(line).front() == '#') continue;
            ++cx_.tally.read;
            f = Fields(line, delimiter_);
            return true;
        }
        return false;
    }
    long line() const { return lines_.line_number(); }
    const ColumnMap& map() const { return map_; }
    bool time_in_utc() const { return utc_; }

    bool real(const Fields& f, Role r, double& v) const {
        if (!to_real(f[static_cast<std::size_t>(map_[r])], v)) return false;
        if (map_.in_radians(r)) v *= degrees_per_radian;
        return true;
    }
    // A value of an optional column: `fallback` when the table has none.
    bool optional(const Fields& f, Role r, double fallback, double& v) const {
        if (map_[r] == ColumnMap::none) {
            v = fallback;
            return true;
        }
        return real(f, r, v);
    }

    bool time(const Fields& f, double& t) {
        const std::string_view text = f[static_cast<std::size_t>(map_[Role::time])];
        if (text.size() >= 19 && text[4] == '-' && text[7] == '-') return iso_time(text, t);
        double raw;
        if (!to_real(text, raw)) return false;
        t = unwrap_(raw);
        if (cx_.options.utc) {
            utc_ = true;
            t += cx_.leap.at(cx_.options.date ? gps_days(*cx_.options.date) : 1000000);
        }
        return true;
    }

    bool position(const Fields& f, double& lat, double& lon, double& h) const {
        return real(f, Role::lat, lat) && real(f, Role::lon, lon) && real(f, Role::height, h);
    }

  private:
    // yyyy-mm-ddThh:mm:ss[.s][Z|+hh:mm|-hh:mm]; without a zone the time is GPS
    // time, or UTC with --utc.
    bool iso_time(std::string_view text, double& t) {
        Date d;
        double sod;
        if (!parse_date(text.substr(0, 10), d) || (text[10] != 'T' && text[10] != ' '))
            return false;
        std::string_view clock = text.substr(11);
        bool utc = cx_.options.utc;
        double offset = 0;  // s, local time minus UTC
        if (clock.back() == 'Z' || clock.back() == 'z') {
            utc = true;
            clock.remove_suffix(1);
        } else if (clock.size() > 8 &&
                   (clock[clock.size() - 6] == '+' || clock[clock.size() - 6] == '-')) {
            const std::string_view zone = clock.substr(clock.size() - 6);
            long zh, zm;
            if (zone[3] != ':' || !to_int(zone.substr(1, 2), zh) || !to_int(zone.substr(4, 2), zm))
                return false;
            offset = (zone[0] == '-' ? -1.0 : 1.0) * (zh * 3600.0 + zm * 60.0);
            utc = true;
            clock.remove_suffix(6);
        }
        if (!parse_time_of_day(clock, sod)) return false;
        const long day = gps_days(d);
        sod -= offset;
        if (utc) {
            utc_ = true;
            sod += cx_.leap.at(day + static_cast<long>(std::floor(sod / 86400.0)));
        }
        t = cx_.clock.at_day(day, sod);
        return true;
    }

    LineSource lines_;
    ReadContext& cx_;
    Delimiter delimiter_ = Delimiter::blanks;
    ColumnMap map_;
    Unwrap unwrap_;
    bool utc_ = false;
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
    GpsTable(Input& in, ReadContext& cx) : table_(in, cx), cx_(cx) {}

    bool next(GpsFix& fix) override {
        Fields f("", Delimiter::blanks);
        while (table_.next(f)) {
            if (parse(f, fix)) return true;
        }
        return false;
    }
    bool has_quality() const override { return table_.map()[Role::quality] != ColumnMap::none; }
    bool has_sd() const override {
        const ColumnMap& m = table_.map();
        return m[Role::sd] != ColumnMap::none || m[Role::sdn] != ColumnMap::none;
    }
    std::string what() const override { return "table"; }

  private:
    bool parse(const Fields& f, GpsFix& fix) {
        fix.line = table_.line();
        fix.quality = Quality::none;
        fix.sd = -1;
        bool ok = table_.time(f, fix.t) && table_.position(f, fix.lat, fix.lon, fix.h);
        const ColumnMap& m = table_.map();
        if (ok && m[Role::quality] != ColumnMap::none) {
            const std::string_view q = f[static_cast<std::size_t>(m[Role::quality])];
            if (!q.empty()) fix.quality = table_quality(q, ok);
        }
        for (Role r : {Role::sd, Role::sdn, Role::sde, Role::sdu}) {
            double sd;
            if (!ok || m[r] == ColumnMap::none) continue;
            ok = table_.real(f, r, sd);
            fix.sd = std::max(fix.sd, std::fabs(sd));
        }
        if (!ok) cx_.tally.skip(Skip::unreadable, fix.line);
        return ok;
    }

    Table table_;
    ReadContext& cx_;
};

class InsTable final : public InsReader {
  public:
    InsTable(Input& in, ReadContext& cx) : table_(in, cx), cx_(cx) {}

    bool next(InsRecord& rec) override {
        Fields f("", Delimiter::blanks);
        while (table_.next(f)) {
            rec.line = table_.line();
            if (table_.time(f, rec.t) && table_.position(f, rec.lat, rec.lon, rec.h) &&
                table_.optional(f, Role::a1, 0.0, rec.a[0]) &&
                table_.optional(f, Role::a2, 0.0, rec.a[1]) &&
                table_.optional(f, Role::a3, 0.0, rec.a[2]) &&
                table_.optional(f, Role::alt, rec.h, rec.alt))
                return true;
            cx_.tally.skip(Skip::unreadable, rec.line);
        }
        return false;
    }
    std::string what() const override { return "table"; }

  private:
    Table table_;
    ReadContext& cx_;
};

}  // namespace

std::unique_ptr<GpsReader> gps_table_reader(Input& in, ReadContext& cx) {
    return std::make_unique<GpsTable>(in, cx);
}

std::unique_ptr<InsReader> ins_table_reader(Input& in, ReadContext& cx) {
    return std::make_unique<InsTable>(in, cx);
}

}  // namespace tolvek::formats
