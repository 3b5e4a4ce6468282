/*
 * Adapts the library's INS and GPS record sources to flat records for the helpers. TrackReader
 * copies each INS record's eight values. GpsReader fixes the whole days of its first record once,
 * then turns every time into hours of that day minus the time shift.
 */
#include "tracks.hpp"

#include "grid/constants.hpp"
#include "grid/grid.hpp"
#include "text/failure.hpp"

namespace tools {

bool TrackReader::next(TrackRecord& record) {
    if (!records_.next()) return false;
    const tolvek::InsValues& r = records_.values();
    record = {r.time, r.lat, r.lon, r.h, r.a1, r.a2, r.a3, r.alt};
    return true;
}

double hours_of_gps_day(double seconds, std::int32_t iday) {
    // With iday 2 and seconds 180000: 180000 - 172800 = 7200, times 1/3600 gives 2.0 hours.
    const double sec = seconds - iday * tolvek::seconds_per_day;
    return sec * tolvek::per_3600;
}

GpsReader::GpsReader(const std::string& path, const tolvek::Params& d, const std::string& role)
    : source_(role, path), records_(source_.reader(), d.gpshead), tshift_hours_(d.tshift) {
    records_.start();
}

bool GpsReader::next(GpsFix& fix) {
    if (!records_.next()) return false;
    const tolvek::GpsValues& r = records_.values();
    if (first_) {
        // Set from the first record only, so a later record past midnight gives hours above 24
        // rather than wrapping to 0.
        iday_ = tolvek::truncated(r.time * tolvek::per_86400);
        first_ = false;
    }
    fix = {hours_of_gps_day(r.time, iday_) - tshift_hours_, r.lat, r.lon, r.h};
    return true;
}

}  // namespace tools
