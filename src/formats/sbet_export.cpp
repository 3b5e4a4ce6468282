/*
 * Writes each GPS fix or INS record as one binary trajectory record. Both public put overloads
 * feed the private put, which dates the time, converts the angles to radians and copies the 17
 * doubles straight into the output buffer. The first record's week and time start the clock;
 * finish returns its off-date warning.
 */
#include "formats/sbet_export.hpp"

#include <bit>
#include <cstring>

#include "formats/exit_codes.hpp"
#include "formats/readers.hpp"
#include "formats/sbet_layout.hpp"

namespace tolvek::formats {

static_assert(std::endian::native == std::endian::little,
              "the binary trajectory is written by copying the doubles' bytes");

void check_sbet_times(const Options& o, bool in_hours, const std::string& input) {
    // Only hours of the day without a date are refused; seconds, or hours together with a date,
    // pass.
    if (!in_hours || o.date) return;
    throw RunFailure{exit_contradiction,
                     input +
                         " gives hours of a day it does not date, and a binary trajectory "
                         "counts seconds of the GPS week; give it with date YYYY-MM-DD"};
}

SbetExport::SbetExport(TrackOutput& out, const Options& o, const LeapSeconds& leap)
    : out_(out), clock_(o.date, leap) {}

void SbetExport::put(const GpsFix& fix, long week) {
    // A GPS fix carries no attitude, so roll, pitch and heading are written as 0.
    static constexpr double level[3] = {0, 0, 0};
    put(fix.time, fix.lat, fix.lon, fix.h, level, week);
}

void SbetExport::put(const InsRecord& rec, long week, bool in_hours) {
    // Hours become seconds; for example, 10.5 h is written as 37800 s.
    put(in_hours ? rec.time * 3600.0 : rec.time, rec.lat, rec.lon, rec.h, rec.a, week);
}

void SbetExport::put(double s, double lat, double lon, double h, const double (&attitude)[3],
                     long week) {
    if (!started_) {
        clock_.start(week, s);
        started_ = true;
    }
    // Zero-initialised, so velocities, wander angle, accelerations and angular rates stay 0.
    double v[sbet::values] = {};
    // An undated clock passes the input's own seconds through unchanged.
    v[sbet::time] = clock_.dated() ? clock_.at(s).sow : s;
    v[sbet::lat] = sbet::radians(lat);
    // For example, a longitude of 350 is written as -10 degrees.
    v[sbet::lon] = sbet::radians(lon >= 180.0 ? lon - 360.0 : lon);  // exact: read up to 360
    v[sbet::height] = h;
    v[sbet::roll] = sbet::radians(attitude[0]);
    v[sbet::pitch] = sbet::radians(attitude[1]);
    v[sbet::heading] = sbet::radians(attitude[2]);
    char* p = out_.reserve(sbet_record_size);
    std::memcpy(p, v, sbet_record_size);
    out_.commit(p + sbet_record_size);
}

std::string SbetExport::finish(const std::string& input) const {
    return clock_.off_date_warning(input);
}

}  // namespace tolvek::formats
