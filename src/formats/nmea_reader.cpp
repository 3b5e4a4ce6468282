// NMEA 0183: positions from GGA sentences (UTC time of day, latitude and
// longitude in degrees and minutes with hemisphere, fix quality, altitude
// above the geoid and the geoid separation); the UTC date from RMC or ZDA
// sentences, or from --date. Every sentence's checksum is checked first; a
// void RMC (status V, or mode N) dates nothing, as receivers send one with a
// stale or garbage date. Android GnssLogger lines "NMEA,<sentence>,<unix ms>"
// are read by their sentence alone.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "formats/calendar.hpp"
#include "formats/exit_codes.hpp"
#include "formats/fields.hpp"
#include "formats/nmea_sentence.hpp"
#include "formats/readers.hpp"

namespace tolvek::formats {

namespace {

// GGA records held while they wait for a date sentence: a file that gives
// none by then has none, and a fix this far from the next date takes the last.
constexpr std::size_t max_undated = 1 << 16;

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

// Seconds of the UTC day made continuous across midnight, in either
// direction: a step of more than half a day is the day turning over.
class DayClock {
  public:
    double operator()(double sod) {
        if (any_) {
            if (sod < prev_ - 43200.0) offset_ += 86400.0;
            if (sod > prev_ + 43200.0) offset_ -= 86400.0;
        }
        any_ = true;
        prev_ = sod;
        return sod + offset_;
    }

  private:
    double offset_ = 0;  // s
    double prev_ = 0;    // s
    bool any_ = false;
};

// A date sentence (or --date): the UTC day at a moment of the log.
struct DateMark {
    long day = 0;      // days from the GPS epoch
    double sod = 0;    // UTC seconds of that day, s
    double clock = 0;  // the DayClock's time of the sentence, s
    long line = 0;

    // The day of a time of day at `at` on the DayClock: whole days between
    // the two moments, in the log's own reckoning. A leap second's 23:59:60
    // stays on its day.
    long day_of(double t_sod, double at) const {
        return day + std::lround(((at - clock) - (t_sod - sod)) / 86400.0);
    }
};

// Date sentences that gave no date for one reason: how many, and the line of the first.
struct Unused {
    long count = 0;
    long first = 0;

    void add(long line) {
        if (count++ == 0) first = line;
    }
    // ", 2 failed their checksums (first at line 7)", or nothing for none.
    std::string said(const char* one, const char* several) const {
        if (count == 0) return {};
        return ", " + std::to_string(count) + (count == 1 ? one : several) + " (first at line " +
               std::to_string(first) + ")";
    }
};

// An RMC whose status or mode says its data are not valid. (The navigational
// status after the mode is not looked at: writers without one put a V there.)
bool void_rmc(const Fields& f) {
    return f[2] == "V" || f[12] == "N";
}

// A GGA fix waiting for its date; fix.time holds the UTC time of day.
struct Held {
    GpsFix fix;
    double clock = 0;  // s, DayClock
};

class NmeaReader final : public GpsReader {
  public:
    NmeaReader(Input& in, ReadContext& cx) : lines_(in), cx_(cx) {}

    bool next(GpsFix& fix) override {
        while (head_ == dated_) {
            if (ended_ || !read_line()) {
                end_of_log();
                if (head_ == dated_) return false;
            }
        }
        fix = held_[head_++].fix;
        if (head_ == held_.size()) {
            held_.clear();
            head_ = dated_ = 0;
        }
        return true;
    }
    bool has_quality() const override { return true; }
    std::string what() const override { return "NMEA 0183 (UTC)"; }

  private:
    [[noreturn]] void no_date_failure() const {
        std::string why = bad_checksum_.said(" failed its checksum", " failed their checksums") +
                          voided_.said(" is void", " are void");
        if (!why.empty()) why[0] = ':';
        throw RunFailure{
            exit_contradiction,
            lines_.name() + ": no RMC or ZDA sentence gives the date" +
                (ended_ ? std::string()
                        : " of the first " + std::to_string(max_undated) + " GGA records") +
                why + "; give it with date YYYY-MM-DD"};
    }

    // Reads one line: a GGA fix is held, a date sentence dates the fixes
    // held before it. False at the end of the input.
    bool read_line() {
        std::string_view line;
        while (lines_.next(line)) {
            line = trimmed(line);
            if (line.empty()) continue;
            ++cx_.tally.read;
            const long number = lines_.line_number();
            const std::string_view sentence = unwrapped(line);
            std::string_view body;
            if (!checked(sentence, body)) {
                refused(line, sentence, number);
                return true;
            }
            const Fields f(body, Delimiter::comma);
            const std::string_view type = sentence_type(f[0]);
            if (type != "GGA") {
                ++cx_.tally.other;
                other_sentence(type, f, number);
                return true;
            }
            Held h;
            if (gga_fix(f, h.fix)) {
                h.clock = clock_(h.fix.time);
                hold(h);
            }
            return true;
        }
        return false;
    }

    // A line that is no sentence with its checksum. A date sentence's is
    // remembered for the message of a log left without a date.
    void refused(std::string_view line, std::string_view sentence, long number) {
        if (!sentence.starts_with('$')) {
            cx_.tally.skip(line.starts_with('#') ? Skip::comment : Skip::unreadable, number);
            return;
        }
        cx_.tally.skip(Skip::bad_checksum, number);
        const std::string_view type = sentence_type(sentence.substr(1, sentence.find(',') - 1));
        if (type == "RMC" || type == "ZDA") bad_checksum_.add(number);
    }

    void other_sentence(std::string_view type, const Fields& f, long number) {
        if (type == "RMC" && void_rmc(f)) {
            voided_.add(number);
            return;
        }
        DateMark mark;
        if ((type == "RMC" && rmc(f, mark)) || (type == "ZDA" && zda(f, mark))) {
            mark.line = number;
            date_sentence(mark);
        }
    }

    void hold(const Held& h) {
        const auto& given = cx_.options.date;
        if (given && !mark_) mark_ = DateMark{gps_days(*given), h.fix.time, h.clock, 0};
        // The fixes returned give up their room once they are half of those held.
        if (head_ > 0 && head_ >= held_.size() / 2) {
            held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(head_));
            dated_ -= head_;
            head_ = 0;
        }
        held_.push_back(h);
        latest_ = h.clock;
        if (given) {
            date_all_from(*mark_);
            return;
        }
        // A fix is dated from the date sentence before it once it lies nearer
        // to that one than to any that can still come, or when too many wait.
        while (mark_ && dated_ < held_.size()) {
            const double t = held_[dated_].clock;
            if (!(latest_ - t > t - mark_->clock) && held_.size() - dated_ <= max_undated) break;
            date(held_[dated_++], *mark_);
        }
        if (held_.size() - dated_ > max_undated) no_date_failure();
    }

    void date_sentence(const DateMark& mark) {
        latest_ = clock_(mark.sod);
        DateMark m = mark;
        m.clock = latest_;
        if (cx_.options.date) {
            if (!mark_) mark_ = DateMark{gps_days(*cx_.options.date), m.sod, m.clock, 0};
            disagreement(m);
            return;
        }
        // The fixes held lie between the previous date sentence and this one:
        // each takes the nearer of the two.
        for (; dated_ < held_.size(); ++dated_) {
            Held& h = held_[dated_];
            const bool before = mark_ && h.clock - mark_->clock <= m.clock - h.clock;
            date(h, before ? *mark_ : m);
        }
        mark_ = m;
    }

    // The option date wins; a date sentence that says otherwise is worth one warning.
    void disagreement(const DateMark& m) {
        if (warned_date_) return;
        const long expected = mark_->day_of(m.sod, m.clock);
        if (expected == m.day) return;
        warned_date_ = true;
        cx_.warnings.push_back(lines_.name() + ", line " + std::to_string(m.line) +
                               ": the date sentence gives " + format_date(date_of(m.day)) +
                               " where date makes it " + format_date(date_of(expected)) +
                               "; date is used");
    }

    void date_all_from(const DateMark& m) {
        for (; dated_ < held_.size(); ++dated_) date(held_[dated_], m);
    }

    void end_of_log() {
        ended_ = true;
        if (dated_ == held_.size()) return;
        if (!mark_) no_date_failure();
        date_all_from(*mark_);
    }

    bool gga_fix(const Fields& f, GpsFix& fix) {
        const long line = lines_.line_number();
        long q;
        if (!time_of_day(f[1], fix.time) || !to_int(f[6], q)) {
            cx_.tally.skip(Skip::unreadable, line);
            return false;
        }
        if (q == 0 || f[2].empty()) {
            cx_.tally.skip(Skip::no_fix, line);
            return false;
        }
        double alt, separation = 0;
        if (!angle(f[2], f[3], fix.lat) || !angle(f[4], f[5], fix.lon) || !to_real(f[9], alt)) {
            cx_.tally.skip(Skip::unreadable, line);
            return false;
        }
        if (cx_.options.height == NmeaHeight::ellipsoid && !to_real(f[11], separation)) {
            cx_.tally.skip(f[11].empty() ? Skip::no_geoid : Skip::unreadable, line);
            return false;
        }
        fix.h = alt + separation;
        fix.quality = gga_quality(q);
        fix.sd = -1;
        fix.line = line;
        return true;
    }

    static bool rmc(const Fields& f, DateMark& m) {
        const std::string_view d = f[9];
        long dd, mm, yy;
        if (d.size() != 6 || !time_of_day(f[1], m.sod) || !to_int(d.substr(0, 2), dd) ||
            !to_int(d.substr(2, 2), mm) || !to_int(d.substr(4, 2), yy))
            return false;
        return day_of(Date{static_cast<int>(yy < 80 ? 2000 + yy : 1900 + yy), static_cast<int>(mm),
                           static_cast<int>(dd)},
                      m);
    }
    static bool zda(const Fields& f, DateMark& m) {
        long dd, mm, yyyy;
        if (!time_of_day(f[1], m.sod) || !to_int(f[2], dd) || !to_int(f[3], mm) ||
            !to_int(f[4], yyyy))
            return false;
        return day_of(Date{static_cast<int>(yyyy), static_cast<int>(mm), static_cast<int>(dd)}, m);
    }
    static bool day_of(const Date& d, DateMark& m) {
        if (!valid(d)) return false;
        m.day = gps_days(d);
        return true;
    }

    // Puts the fix's UTC time of day on the conversion's GPS time scale.
    void date(Held& h, const DateMark& m) {
        const double sod = h.fix.time;
        const long day = m.day_of(sod, h.clock);
        h.fix.time = cx_.clock.at_day(day, sod + cx_.leap.at(day));
    }

    LineSource lines_;
    ReadContext& cx_;
    DayClock clock_;
    std::vector<Held> held_;        // fixes in file order; kept for its room when emptied
    std::size_t head_ = 0;          // held_[head_] is the next fix to return
    std::size_t dated_ = 0;         // held_[head_, dated_) are dated
    std::optional<DateMark> mark_;  // the latest date sentence, or the option date's
    double latest_ = 0;             // DayClock time of the latest sentence read, s
    bool ended_ = false;
    bool warned_date_ = false;
    Unused bad_checksum_;  // date sentences whose checksum failed
    Unused voided_;        // void RMC sentences
};

}  // namespace

std::unique_ptr<GpsReader> nmea_reader(Input& in, ReadContext& cx) {
    return std::make_unique<NmeaReader>(in, cx);
}

}  // namespace tolvek::formats
