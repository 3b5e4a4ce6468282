// Solution files: '%' lines of comment, the last of them naming the columns;
// each data line starts with the time (GPS week and seconds of week, or date
// and time of day) followed by the position as latitude, longitude and
// height (in degrees, or in degrees, minutes and seconds) or as geocentric
// x, y, z on WGS84. The fields are separated by blanks, or by commas when the
// column header is (the time's date and clock then share one field).

#include <GeographicLib/Geocentric.hpp>
#include <algorithm>
#include <cmath>
#include <string>

#include "formats/calendar.hpp"
#include "formats/exit_codes.hpp"
#include "formats/fields.hpp"
#include "formats/readers.hpp"

namespace tolvek::formats {

namespace {

enum class Form { degrees, dms, geocentric };
enum class Scale { gpst, utc, jst };

constexpr long missing = -1;

// Where each value sits among the fields of a data line.
struct Layout {
    Form form = Form::degrees;
    Scale scale = Scale::gpst;
    long lat = 2, lon = 3, h = 4;  // first field of each coordinate (x, y, z for geocentric)
    long q = 5;
    long sd[3] = {7, 8, 9};  // sdn, sde, sdu (or sdx, sdy, sdz)
    bool commas = false;     // the fields are separated by commas
};

// A line with each comma a blank: the fields of a comma-separated line then
// lie as those of the same line written with blanks.
std::string_view commas_as_blanks(std::string_view line, std::string& room) {
    room.assign(line);
    std::replace(room.begin(), room.end(), ',', ' ');
    return room;
}

bool starts(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The column header: its first label names the time system; the others are
// walked with the number of data fields each takes.
bool read_header(std::string_view line, Layout& l, std::string& scale_name) {
    std::string room;
    const Fields f(commas_as_blanks(line.substr(1), room), Delimiter::blanks);
    if (f.size() < 4) return false;
    bool position = false;
    for (std::size_t i = 1; i < f.size(); ++i)
        position = position || starts(f[i], "latitude") || starts(f[i], "x-ecef") ||
                   starts(f[i], "e-baseline");
    if (!position) return false;
    scale_name = f[0];
    Layout n;
    n.q = missing;
    n.sd[0] = n.sd[1] = n.sd[2] = missing;
    n.commas = line.find(',') != std::string_view::npos;
    long at = 2;  // the time takes two fields in both of its forms
    for (std::size_t i = 1; i < f.size(); ++i) {
        const std::string_view label = f[i];
        long width = 1;
        if (starts(label, "latitude")) {
            n.lat = at;
            if (label.find("(d'") != std::string_view::npos) {
                n.form = Form::dms;
                width = 3;
            }
        } else if (starts(label, "longitude")) {
            n.lon = at;
            if (label.find("(d'") != std::string_view::npos) width = 3;
        } else if (starts(label, "height")) {
            n.h = at;
        } else if (starts(label, "x-ecef")) {
            n.form = Form::geocentric;
            n.lat = at;
        } else if (starts(label, "y-ecef")) {
            n.lon = at;
        } else if (starts(label, "z-ecef")) {
            n.h = at;
        } else if (starts(label, "e-baseline")) {
            throw RunFailure{exit_contradiction,
                             "the solution file holds baselines (e/n/u), not positions"};
        } else if (label == "Q") {
            n.q = at;
        } else if (starts(label, "sdn(") || starts(label, "sdx(")) {
            n.sd[0] = at;
        } else if (starts(label, "sde(") || starts(label, "sdy(")) {
            n.sd[1] = at;
        } else if (starts(label, "sdu(") || starts(label, "sdz(")) {
            n.sd[2] = at;
        }
        at += width;
    }
    n.scale = scale_name == "UTC" ? Scale::utc : scale_name == "JST" ? Scale::jst : Scale::gpst;
    if (scale_name != "GPST" && scale_name != "UTC" && scale_name != "JST")
        throw RunFailure{exit_contradiction, "the solution file's times are in \"" + scale_name +
                                                 "\"; GPST, UTC and JST are known"};
    l = n;
    return true;
}

// d m s in three fields; the sign is the degree field's, also for "-0".
bool dms(const Fields& f, long at, double& deg) {
    double d, m, s;
    if (!to_real(f[at], d) || !to_real(f[at + 1], m) || !to_real(f[at + 2], s)) return false;
    const double magnitude = std::fabs(d) + m / 60.0 + s / 3600.0;
    deg = f[at].front() == '-' ? -magnitude : magnitude;
    return true;
}

class SolutionReader final : public GpsReader {
  public:
    SolutionReader(Input& in, ReadContext& cx) : lines_(in), cx_(cx) {}

    bool next(GpsFix& fix) override {
        std::string_view line;
        while (lines_.next(line)) {
            if (line.empty()) continue;
            if (line.front() == '%') {
                std::string scale;
                if (read_header(line, layout_, scale)) scale_ = scale;
                continue;
            }
            if (trimmed(line).empty()) continue;
            ++cx_.tally.read;
            if (parse(line, fix)) return true;
            cx_.tally.skip(Skip::unreadable, lines_.line_number());
        }
        return false;
    }
    // The header comes before the data, so these answer once reading has started.
    bool has_quality() const override { return layout_.q != missing; }
    bool has_sd() const override { return layout_.sd[0] != missing; }
    std::string what() const override {
        const char* form = layout_.form == Form::dms          ? "d m s"
                           : layout_.form == Form::geocentric ? "x/y/z"
                                                              : "degrees";
        return std::string("solution file (") + scale_ + ", " + form + ")";
    }

    // Reads the header lines that open the file, so the layout is known early.
    void prime(std::string_view head) {
        std::size_t at = 0;
        while (at < head.size() && head[at] == '%') {
            std::size_t end = head.find('\n', at);
            if (end == std::string_view::npos) break;
            std::string scale;
            if (read_header(head.substr(at, end - at), layout_, scale)) scale_ = scale;
            at = end + 1;
        }
    }

  private:
    bool parse(std::string_view line, GpsFix& fix) {
        const Layout& l = layout_;
        const Fields f(l.commas ? commas_as_blanks(line, spaced_) : line, Delimiter::blanks);
        if (!time(f, fix.time)) return false;
        if (l.form == Form::geocentric) {
            double x, y, z;
            if (!to_real(f[l.lat], x) || !to_real(f[l.lon], y) || !to_real(f[l.h], z)) return false;
            GeographicLib::Geocentric::WGS84().Reverse(x, y, z, fix.lat, fix.lon, fix.h);
        } else if (l.form == Form::dms) {
            if (!dms(f, l.lat, fix.lat) || !dms(f, l.lon, fix.lon) || !to_real(f[l.h], fix.h))
                return false;
        } else if (!to_real(f[l.lat], fix.lat) || !to_real(f[l.lon], fix.lon) ||
                   !to_real(f[l.h], fix.h)) {
            return false;
        }
        fix.quality = Quality::none;
        if (l.q != missing) {
            long q;
            if (!to_int(f[l.q], q)) return false;
            fix.quality = q >= 1 && q <= 6 ? static_cast<Quality>(q)
                          : q == 0         ? Quality::invalid
                                           : Quality::other;
        }
        fix.sd = -1;
        for (long at : l.sd) {
            double sd;
            if (at == missing) continue;
            if (!to_real(f[at], sd)) return false;
            fix.sd = std::max(fix.sd, std::fabs(sd));
        }
        fix.line = lines_.line_number();
        return true;
    }

    bool time(const Fields& f, double& t) {
        if (f[0].find('/') == std::string_view::npos) {
            long week;
            double sow;
            if (!to_int(f[0], week) || week < 0 || !to_real(f[1], sow)) return false;
            if (layout_.scale != Scale::gpst) return false;  // a week is always GPS time
            t = cx_.clock.at(week, sow);
            if (cx_.options.utc) t += cx_.leap.at_week(week, sow);
            return true;
        }
        Date d;
        double sod;
        if (!parse_date(f[0], d) || !parse_time_of_day(f[1], sod)) return false;
        long day = gps_days(d);
        if (layout_.scale == Scale::jst) sod -= 9 * 3600.0;
        // Times labelled GPST are UTC when the option utc says so; times
        // labelled UTC or JST are put on GPS time once, with or without it.
        if (layout_.scale != Scale::gpst || cx_.options.utc) {
            // Leap seconds are counted on the UTC day.
            const long utc_day = day + static_cast<long>(std::floor(sod / 86400.0));
            sod += cx_.leap.at(utc_day);
        }
        t = cx_.clock.at_day(day, sod);
        return true;
    }

    LineSource lines_;
    ReadContext& cx_;
    Layout layout_;
    std::string scale_ = "GPST";
    std::string spaced_;  // a comma-separated line with blanks for its commas
};

}  // namespace

std::unique_ptr<GpsReader> solution_reader(Input& in, ReadContext& cx) {
    auto r = std::make_unique<SolutionReader>(in, cx);
    r->prime(in.head());
    return r;
}

}  // namespace tolvek::formats
