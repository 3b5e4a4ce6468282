/*
 * Checks ReadOptions before a reading starts. check_reading first tests each option that is set
 * against its range, then refuses options that do not fit the kind of track. Each refusal is a
 * RunFailure of exit_usage whose message names the option and states its allowed values.
 */
#include "formats/reading_check.hpp"

#include <charconv>
#include <string>

#include "formats/calendar.hpp"
#include "text/failure.hpp"

namespace tolvek::formats {

namespace {

[[noreturn]] void refuse(const std::string& why) {
    throw RunFailure{exit_usage, why};
}

// The shortest text that reads back as `v` ("nan" and "inf" too).
std::string number_text(double v) {
    // 32 characters hold the shortest round-trip text of any double, which is at most 24, so
    // to_chars does not run out of room here.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return std::string(text, end);
}

void check_ranges(const ReadOptions& o) {
    check_format(o.from);
    // Optional settings are only tested when set; unset ones always pass.
    if (o.leap_seconds && !leap_seconds_fit(*o.leap_seconds))
        refuse("leap_seconds " + std::to_string(*o.leap_seconds) + " is out of range (0 to " +
               std::to_string(max_leap_seconds) + " s)");
    // Besides valid(), the year must lie in 0..9999.
    if (o.date && !(valid(*o.date) && o.date->year >= 0 && o.date->year <= 9999))
        refuse("date " + std::to_string(o.date->year) + "-" + std::to_string(o.date->month) + "-" +
               std::to_string(o.date->day) + " is not a date of the calendar");
    // The range test relies on fix to ppp being the consecutive values 1..6; the solution reader
    // casts the same numbers to Quality.
    if (o.min_quality && !(*o.min_quality >= Quality::fix && *o.min_quality <= Quality::ppp))
        refuse("min_quality " + std::to_string(static_cast<int>(*o.min_quality)) +
               " is not a quality (1 fix to 6 ppp)");
    // max_gap is not optional, so it is always tested; NaN fails because `v > 0.0` is false.
    if (!positive_length(o.max_gap))
        refuse("max_gap " + number_text(o.max_gap) + " is out of range (seconds > 0)");
    if (o.max_sd && !positive_length(*o.max_sd))
        refuse("max_sd " + number_text(*o.max_sd) + " is out of range (metres > 0)");
    if (o.day && !day_fits(*o.day))
        refuse("day " + std::to_string(*o.day) + " is out of range (whole days from 0 to " +
               std::to_string(max_ins_day) + ")");
}

void check_track_kind(const ReadOptions& o, Target track) {
    // Any track other than Target::gps is checked as INS.
    if (track == Target::gps) {
        if (o.day) refuse("day is for INS tracks only");
        return;
    }
    if (o.min_quality) refuse("min_quality is for GPS tracks only");
    if (o.max_sd) refuse("max_sd is for GPS tracks only");
    if (o.resample) refuse("resample is for GPS tracks only");
    if (o.height == NmeaHeight::msl) refuse("height msl is for GPS tracks only");
}

}  // namespace

void check_format(Format f) {
    // The test relies on detect and gpx being the first and last enumerators.
    if (f < Format::detect || f > Format::gpx)
        refuse("from " + std::to_string(static_cast<int>(f)) +
               " is not a format (detect, solution, nmea, plain, numbered, table, ins, sbet, "
               "draped or gpx)");
}

void check_reading(const ReadOptions& o, Target track) {
    // Ranges come first, so an option that is both out of range and of the wrong kind is refused
    // for its range.
    check_ranges(o);
    check_track_kind(o, track);
}

}  // namespace tolvek::formats
