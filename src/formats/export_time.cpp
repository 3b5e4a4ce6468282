#include "formats/export_time.hpp"

#include <cmath>

#include "formats/calendar.hpp"

namespace tolvek::formats {

namespace {

constexpr std::int64_t ms_per_day = 86400000;

long week_of(long gps_day) {
    return (gps_day >= 0 ? gps_day : gps_day - (days_per_week - 1)) / days_per_week;
}

char* put_digits(char* out, long v, int n) {
    for (int i = n - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    return out + n;
}

}  // namespace

void ExportClock::start(long week, double s) {
    dated_ = true;
    if (week >= 0)
        base_day_ = week * days_per_week;
    else if (date_ && s < 86400.0)
        base_day_ = gps_days(*date_);
    else if (date_) {
        base_day_ = week_of(gps_days(*date_)) * days_per_week;
        const long first = base_day_ + static_cast<long>(std::floor(s / 86400.0));
        if (first != gps_days(*date_)) off_date_ = first;
    } else
        dated_ = false;
    // Four-digit years only; the times run at most some three years on.
    if (dated_ && date_of(base_day_).year > 9990) dated_ = false;
}

std::string ExportClock::off_date_warning(const std::string& input) const {
    if (off_date_ < 0) return {};
    return "tolvek-convert: warning: the first time of " + input + " lies on " +
           format_date(date_of(off_date_)) + " of the GPS week of date " + format_date(*date_) +
           "; the dates follow its seconds of the week\n";
}

int ExportClock::leap_on(long utc_day) {
    if (utc_day != leap_day_) {
        leap_day_ = utc_day;
        leap_count_ = leap_.at(utc_day);
    }
    return leap_count_;
}

Stamp ExportClock::at(double s) {
    Stamp t;
    t.seconds = s;
    t.dated = dated_;
    if (!dated_) return t;
    const double days = std::floor(s / 86400.0);
    const double sod = s - days * 86400.0;  // exact: both are multiples of s's last place
    t.gps_day = base_day_ + static_cast<long>(days);
    t.week = week_of(t.gps_day);
    t.sow = static_cast<double>(t.gps_day - t.week * days_per_week) * 86400.0 + sod;
    t.gps_ms = std::llround(sod * 1000.0);
    if (t.gps_ms >= ms_per_day) {  // rounded up to the next midnight
        t.gps_ms -= ms_per_day;
        ++t.gps_day;
    }
    // UTC = GPS - (GPS - UTC of the UTC day). Before the GPS - UTC of its own
    // GPS day has passed, a time lies in the UTC day before, which counts the
    // older value: within the last second of that day when a leap second was
    // inserted at its end.
    t.utc_day = t.gps_day;
    t.utc_ms = t.gps_ms - leap_on(t.gps_day) * std::int64_t{1000};
    if (t.utc_ms < 0) {
        t.utc_day = t.gps_day - 1;
        t.utc_ms = t.gps_ms - leap_on(t.utc_day) * std::int64_t{1000} + ms_per_day;
    }
    return t;
}

char* put_iso_time(char* out, long day, std::int64_t ms) {
    const Date d = date_of(day);
    long h = static_cast<long>(ms / 3600000);
    long m = static_cast<long>(ms / 60000 % 60);
    long sec_ms = static_cast<long>(ms % 60000);
    if (ms >= ms_per_day) {  // the leap second
        h = 23;
        m = 59;
        sec_ms = static_cast<long>(ms - (ms_per_day - 60000));
    }
    char* p = put_digits(out, d.year, 4);
    *p++ = '-';
    p = put_digits(p, d.month, 2);
    *p++ = '-';
    p = put_digits(p, d.day, 2);
    *p++ = 'T';
    p = put_digits(p, h, 2);
    *p++ = ':';
    p = put_digits(p, m, 2);
    *p++ = ':';
    p = put_digits(p, sec_ms / 1000, 2);
    *p++ = '.';
    return put_digits(p, sec_ms % 1000, 3);
}

}  // namespace tolvek::formats
