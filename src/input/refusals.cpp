/*
 * Checks that end a strict run with exit_implausible, each throwing a RunFailure whose one message
 * names the cause and what to check. check_record tests the cheap range conditions first and
 * builds text only when one fails. check_window_records acts at the end of the INS pass, and
 * check_passes after both passes, where it scans the grid for the largest INS-minus-GPS
 * difference. Numbers in messages go through number() or shortest(), so that no value can overflow
 * its field.
 */
#include "input/refusals.hpp"

#include <charconv>
#include <cmath>

#include "conditioning/rfill.hpp"
#include "grid/constants.hpp"
#include "text/failure.hpp"
#include "text/fixed_form.hpp"
#include "text/time_text.hpp"

namespace tolvek {
namespace {

constexpr double max_ins_hours = 1000.0;

std::string shortest(double v) {
    char text[32];
    // std::to_chars without a precision writes the shortest text that reads back as the same
    // double, which fits in 32 characters.
    return {text, std::to_chars(text, text + sizeof text, v).ptr};
}

// A value with a fixed number of decimals; one too large for them (or not a
// number at all) in its shortest form, so that no field overflows.
std::string number(double v, int decimals) {
    // Written as a negation so that NaN and infinities also take the shortest form; 1e20 shows as
    // "1e+20" rather than overflowing the 30-character field.
    if (!(std::fabs(v) < 1e15)) return shortest(v);
    char text[64];
    // put_real right-aligns the value in 30 characters, and the leading spaces are cut off below.
    char* end = put_real(text, v, 30, decimals);
    std::string s(text, end);
    return s.substr(s.find_first_not_of(' '));
}

[[noreturn]] void refuse(const std::string& why) {
    throw RunFailure{exit_implausible, why};
}

std::string at(const std::string& file, const char* unit, long line) {
    return file + ", " + unit + " " + std::to_string(line) + ": ";
}

bool position_sound(double lat, double lon) {
    // Comparisons with NaN are false, so a NaN latitude or longitude counts as unsound and goes on
    // to check_position, which refuses it.
    return std::fabs(lat) <= 90.0 && lon >= -180.0 && lon <= 360.0;
}

void check_position(double lat, double lon, const std::string& where, const char* layout) {
    // The negated test refuses NaN as well as values beyond 90.
    if (!(std::fabs(lat) <= 90.0))
        refuse(where + "latitude " + number(lat, 6) +
               " lies beyond 90 degrees; are the columns in " + layout +
               " order, or is the file in another format?");
    if (!(lon >= -180.0 && lon <= 360.0))
        refuse(where + "longitude " + number(lon, 6) +
               " lies outside -180 to 360 degrees; are the "
               "columns in " +
               layout + " order, or is the file in another format?");
}

}  // namespace

// A sound record, the usual case, costs no text.
void check_record(const formats::GpsFix& r, const std::string& file, const char* unit, long line) {
    if (position_sound(r.lat, r.lon)) return;
    check_position(r.lat, r.lon, at(file, unit, line), "tolvek's GPS (time lat lon height)");
}

void check_record(const InsValues& r, const std::string& file, const char* unit, long line) {
    // Both conditions fail for NaN, so such a record always reaches a refusal below.
    if (std::fabs(r.time) < max_ins_hours && position_sound(r.lat, r.lon)) return;
    const std::string where = at(file, unit, line);
    if (!(std::fabs(r.time) < max_ins_hours))
        refuse(where + "time " + number(r.time, 4) +
               " h lies beyond 1000 hours: the INS layout "
               "takes decimal hours (is it a week number, or seconds?)");
    check_position(r.lat, r.lon, where, "tolvek's INS (hours lat lon height ...)");
}

void check_window_records(const Params& p, std::int64_t ins_in_window, double first, double last,
                          const std::string& ins_file) {
    if (ins_in_window > 0) return;
    refuse("the window " + span_text(p.t0, p.t1) + " holds no record of " + ins_file +
           ", whose records run from " + span_text(first, last) + "; check the window");
}

void check_passes(const Params& p, const Grid& g, std::int64_t gps_records,
                  const std::string& gps_file) {
    const std::string window = "the window " + span_text(p.t0, p.t1);
    if (gps_records == 0) refuse(gps_file + " holds no GPS record");
    double worst = 0.0;
    std::int32_t at_point = 0;
    bool any = false;
    // Only points where both the latitude and longitude differences are filled count; the height
    // difference is used only where it is present too.
    for (std::int32_t i = 1; i <= g.n; ++i) {
        if (needs_filling(g.dlat[i]) || needs_filling(g.dlon[i])) continue;
        any = true;
        // Degree differences become metres, with longitude shortened by cos(latitude). North 3 m
        // and east 4 m give 5 m; a height difference of −7 m then raises d to 7.
        const double north = metres_per_degree * g.dlat[i];
        const double east = metres_per_degree * (g.coslat[i] * g.dlon[i]);
        double d = std::sqrt(north * north + east * east);
        if (!needs_filling(g.dh[i])) d = std::fmax(d, std::fabs(g.dh[i]));
        // A strict increase is needed, so on a tie the earlier grid point is kept for the message.
        if (!(d <= worst)) {
            worst = d;
            at_point = i;
        }
    }
    if (!any)
        refuse("the INS and GPS tracks have no time in common in " + window +
               " (GPS times minus tshift on the INS time scale); check the time scales, "
               "tshift and the files");
    if (worst > p.max_difference) {
        // The grid point's time in hours, counted from g.t0 at point g.first.
        const double hours = g.t0 + (at_point - g.first) * per_3600;
        // The message gives the distance in kilometres with three decimals, and the time both as
        // seconds and as clock time.
        refuse("INS and GPS differ by " + number(worst / 1000.0, 3) + " km at " +
               plain_seconds(hours * 3600.0) + " s (" + clock_text(hours) + "), more than the " +
               shortest(p.max_difference) +
               " m that max_difference allows: are latitude and longitude swapped, are the "
               "times on different scales (UTC and GPS time), or is it the wrong file?");
    }
}

}  // namespace tolvek
