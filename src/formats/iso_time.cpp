/*
 * Turns an ISO 8601 date and time into a GPS day and seconds. A trailing Z or a ±hh:mm zone marks
 * the time as UTC and gives an offset, the seconds are moved by that offset, and for UTC the leap
 * seconds of the day are added.
 */
#include "formats/iso_time.hpp"

#include <cmath>

#include "formats/calendar.hpp"
#include "formats/fields.hpp"

namespace tolvek::formats {

bool parse_iso_time(std::string_view text, bool utc, const LeapSeconds& leap, long& day,
                    double& sod) {
    Date d;
    if (text.size() < 12 || !parse_date(text.substr(0, 10), d) ||
        (text[10] != 'T' && text[10] != ' '))
        return false;
    std::string_view clock = text.substr(11);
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
        // "+02:00" gives 7200 s, so 00:30+02:00 leaves sod at 1800 - 7200 = -5400 on the same day.
        offset = (zone[0] == '-' ? -1.0 : 1.0) * (zh * 3600.0 + zm * 60.0);
        utc = true;
        clock.remove_suffix(6);
    }
    if (!parse_time_of_day(clock, sod)) return false;
    day = gps_days(d);
    sod -= offset;
    // A leap second (hh:mm:60) still counts the day it ends, before the new
    // leap second applies.
    const double counted = clock.substr(6, 2) == "60" ? sod - 1.0 : sod;
    // floor(-5400 / 86400) is -1, so the leap count is taken for the UTC day before.
    if (utc) sod += leap.at(day + static_cast<long>(std::floor(counted / 86400.0)));
    return true;
}

}  // namespace tolvek::formats
