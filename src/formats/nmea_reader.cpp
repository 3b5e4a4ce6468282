// NMEA 0183: positions from GGA sentences (UTC time of day, latitude and
// longitude in degrees and minutes with hemisphere, fix quality, altitude
// above the geoid and the geoid separation); the UTC date from RMC or ZDA
// sentences, or from --date. Every sentence's checksum is checked first.

#include <cmath>
#include <deque>
#include <string>

#include "formats/calendar.hpp"
#include "formats/exit_codes.hpp"
#include "formats/fields.hpp"
#include "formats/readers.hpp"

namespace tolvek::formats {

namespace {

// GGA records held while no date is known yet; a file that gives none by then has none.
constexpr std::size_t max_undated = 1000;

int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The sentence between '$' and '*' when its checksum matches.
bool checked(std::string_view line, std::string_view& body) {
    const std::size_t star = line.rfind('*');
    if (line.empty() || line[0] != '$' || star == std::string_view::npos || star + 3 > line.size())
        return false;
    const int hi = hex(line[star + 1]);
    const int lo = hex(line[star + 2]);
    if (hi < 0 || lo < 0 || !trimmed(line.substr(star + 3)).empty()) return false;
    unsigned sum = 0;
    for (std::size_t i = 1; i < star; ++i) sum ^= static_cast<unsigned char>(line[i]);
    body = line.substr(1, star - 1);
    return sum == static_cast<unsigned>(hi * 16 + lo);
}

// hhmmss[.ss] as seconds of the day.
bool time_of_day(std::string_view t, double& sod) {
    if (t.size() < 6) return false;
    double h, m, s;
    if (!to_real(t.substr(0, 2), h) || !to_real(t.substr(2, 2), m) || !to_real(t.substr(4), s))
        return false;
    if (h > 23 || m > 59 || s >= 61) return false;
    sod = h * 3600.0 + m * 60.0 + s;
    return true;
}

// (d)ddmm.mmmm with its hemisphere letter as signed degrees.
bool angle(std::string_view t, std::string_view hemisphere, double& deg) {
    const std::size_t point = std::min(t.find('.'), t.size());
    if (point < 3) return false;
    double d, m;
    if (!to_real(t.substr(0, point - 2), d) || !to_real(t.substr(point - 2), m) || m >= 60)
        return false;
    deg = d + m / 60.0;
    if (hemisphere == "S" || hemisphere == "W")
        deg = -deg;
    else if (hemisphere != "N" && hemisphere != "E")
        return false;
    return true;
}

Quality gga_quality(long q) {
    switch (q) {
        case 1:
        case 3:
            return Quality::single;
        case 2:
            return Quality::dgps;
        case 4:
            return Quality::fix;
        case 5:
            return Quality::float_ambiguity;
        default:
            return q == 0 ? Quality::invalid : Quality::other;
    }
}

class NmeaReader final : public GpsReader {
  public:
    NmeaReader(Input& in, ReadContext& cx) : lines_(in, cx.tally), cx_(cx) {
        if (cx.options.date) day_ = gps_days(*cx.options.date);
    }

    bool next(GpsFix& fix) override {
        for (;;) {
            if (!pending_.empty() && day_ != no_day) {
                fix = pending_.front();
                pending_.pop_front();
                date(fix);
                return true;
            }
            if (!read(fix)) break;
            // Held fixes go first; a date sentence read meanwhile dates them.
            if (day_ == no_day || !pending_.empty()) {
                if (pending_.size() == max_undated) no_date_failure();
                pending_.push_back(fix);
                continue;
            }
            date(fix);
            return true;
        }
        if (!pending_.empty()) no_date_failure();
        return false;
    }
    bool has_quality() const override { return true; }
    std::string what() const override { return "NMEA 0183 (UTC)"; }

  private:
    static constexpr long no_day = -1000000;

    [[noreturn]] void no_date_failure() const {
        throw RunFailure{exit_contradiction, lines_.name() +
                                                 ": no RMC or ZDA sentence gives the date; "
                                                 "give it with --date YYYY-MM-DD"};
    }

    // The next GGA fix with its time of day in `t`; date sentences update the day.
    bool read(GpsFix& fix) {
        std::string_view line;
        while (lines_.next(line)) {
            line = trimmed(line);
            if (line.empty()) continue;
            std::string_view body;
            // The records read are the GGA sentences and the lines passed over,
            // so that each is counted once as kept or skipped.
            if (!checked(line, body)) {
                ++cx_.tally.read;
                cx_.tally.skip(line[0] == '$' ? Skip::bad_checksum : Skip::unreadable,
                               lines_.line_number());
                continue;
            }
            const Fields f(body, Delimiter::comma);
            const std::string_view type = f[0].size() == 5 ? f[0].substr(2) : std::string_view{};
            if (type == "RMC") rmc(f);
            if (type == "ZDA") zda(f);
            if (type != "GGA") continue;
            ++cx_.tally.read;
            if (gga_fix(f, fix)) return true;
        }
        return false;
    }

    bool gga_fix(const Fields& f, GpsFix& fix) {
        const long line = lines_.line_number();
        long q;
        if (!time_of_day(f[1], fix.t) || !to_int(f[6], q)) {
            cx_.tally.skip(Skip::unreadable, line);
            return false;
        }
        if (q == 0 || f[2].empty()) {
            cx_.tally.skip(Skip::no_fix, line);
            return false;
        }
        double alt, separation;
        if (!angle(f[2], f[3], fix.lat) || !angle(f[4], f[5], fix.lon) || !to_real(f[9], alt)) {
            cx_.tally.skip(Skip::unreadable, line);
            return false;
        }
        if (!to_real(f[11], separation)) {
            cx_.tally.skip(f[11].empty() ? Skip::no_geoid : Skip::unreadable, line);
            return false;
        }
        fix.h = alt + separation;
        fix.quality = gga_quality(q);
        fix.sd = -1;
        fix.line = line;
        return true;
    }

    // A date sentence fixes the day of its own time of day.
    void set_day(long day, double sod) {
        day_ = day;
        last_sod_ = sod;
        have_sod_ = true;
    }
    void rmc(const Fields& f) {
        double sod;
        const std::string_view d = f[9];
        if (d.size() != 6 || !time_of_day(f[1], sod)) return;
        long dd, mm, yy;
        if (!to_int(d.substr(0, 2), dd) || !to_int(d.substr(2, 2), mm) ||
            !to_int(d.substr(4, 2), yy))
            return;
        const Date date{static_cast<int>(yy < 80 ? 2000 + yy : 1900 + yy), static_cast<int>(mm),
                        static_cast<int>(dd)};
        if (valid(date)) set_day(gps_days(date), sod);
    }
    void zda(const Fields& f) {
        double sod;
        long dd, mm, yyyy;
        if (!time_of_day(f[1], sod) || !to_int(f[2], dd) || !to_int(f[3], mm) ||
            !to_int(f[4], yyyy))
            return;
        const Date date{static_cast<int>(yyyy), static_cast<int>(mm), static_cast<int>(dd)};
        if (valid(date)) set_day(gps_days(date), sod);
    }

    // Turns the fix's UTC time of day into the conversion's GPS time. A time of
    // day that falls by more than half a day is the next day; a fix held
    // before the first date that lies more than half a day after that date's
    // time belongs to the day before.
    void date(GpsFix& fix) {
        const double sod = fix.t;
        long day = day_;
        if (!have_sod_) {  // the date came from --date: it is the first fix's
            last_sod_ = sod;
            have_sod_ = true;
        }
        if (sod < last_sod_ - 43200.0) {
            day = ++day_;
            last_sod_ = sod;
        } else if (sod > last_sod_ + 43200.0) {
            --day;
        } else {
            last_sod_ = std::max(last_sod_, sod);
        }
        fix.t = cx_.clock.at_day(day, sod + cx_.leap.at(day));
    }

    LineSource lines_;
    ReadContext& cx_;
    std::deque<GpsFix> pending_;
    long day_ = no_day;    // UTC day of the latest fix, days from the GPS epoch
    double last_sod_ = 0;  // UTC seconds of that day of the latest dated time, s
    bool have_sod_ = false;
};

}  // namespace

std::unique_ptr<GpsReader> nmea_reader(Input& in, ReadContext& cx) {
    return std::make_unique<NmeaReader>(in, cx);
}

}  // namespace tolvek::formats
