/*
 * Converts between civil dates and days counted from the GPS epoch, and reads and writes dates and
 * times of day as text. A date becomes days through the era-based count from 1970, shifted by the
 * epoch's day number. date_of runs the same count backwards, and valid() checks a date by a round
 * trip through both. The parsers read fixed positions through digits().
 */
#include "formats/calendar.hpp"

#include <cstdio>

#include "text/real_parse.hpp"
#include "tolvek/calendar.hpp"

namespace tolvek::formats {

namespace {

// Days from 1970-01-01 to a civil date, and back (era-based, exact for every
// date of the proleptic Gregorian calendar). The year is widened: January and
// February count from the year before, which for the least int is no int.
long days_from_civil(long y, int m, int d) {
    // The year starts in March, so January and February belong to the year before and a leap day
    // falls at the end of its year.
    y -= m <= 2 ? 1 : 0;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // This is the day of the March-based year: March 1 gives (153*0+2)/5+0 = 0, and February 1
    // gives (153*11+2)/5 = 337.
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr long gps_epoch_unix_days = 3657;  // 1980-01-06

bool digits(std::string_view t, std::size_t at, std::size_t n, int& out) {
    if (at + n > t.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        out = out * 10 + (t[i] - '0');
    }
    return true;
}

}  // namespace

long gps_days(const Date& d) {
    return days_from_civil(d.year, d.month, d.day) - gps_epoch_unix_days;
}

Date date_of(long gps_day) {
    const long z = gps_day + gps_epoch_unix_days + 719468;
    // Division truncates toward zero, so negative day counts are shifted first to get floor
    // division.
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

bool valid(const Date& d) {
    if (d.month < 1 || d.month > 12 || d.day < 1) return false;
    const Date back = date_of(gps_days(d));
    // A day past the end of its month comes back as another date and fails: 2023-02-29 returns as
    // 2023-03-01.
    return back.year == d.year && back.month == d.month && back.day == d.day;
}

bool parse_date(std::string_view t, Date& d) {
    // The second separator must match the first, so "2024-01/05" is refused.
    if (t.size() != 10 || (t[4] != '-' && t[4] != '/') || t[7] != t[4]) return false;
    return digits(t, 0, 4, d.year) && digits(t, 5, 2, d.month) && digits(t, 8, 2, d.day) &&
           valid(d);
}

bool parse_time_of_day(std::string_view t, double& seconds) {
    int h, m;
    if (t.size() < 8 || t[2] != ':' || t[5] != ':' || !digits(t, 0, 2, h) || !digits(t, 3, 2, m))
        return false;
    double s;
    // The seconds must begin with a digit, so "+5" or ".5" is refused whatever parse_real makes of
    // it.
    if (tolvek::parse_real(t.data() + 6, t.data() + t.size(), s) != tolvek::ParseStatus::ok ||
        t[6] < '0' || t[6] > '9')
        return false;
    // The bound of 61 lets a leap second's 60.x through.
    if (h > 23 || m > 59 || !(s >= 0.0 && s < 61.0)) return false;
    seconds = h * 3600.0 + m * 60.0 + s;
    return true;
}

std::string format_date(const Date& d) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

}  // namespace tolvek::formats

namespace tolvek {

Date date_of_gps_day(long gps_day) {
    return formats::date_of(gps_day);
}

bool date_named(std::string_view text, Date& d) {
    return formats::parse_date(text, d);
}

}  // namespace tolvek
