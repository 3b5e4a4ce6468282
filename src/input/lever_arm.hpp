#pragma once

#include <string>

namespace tolvek {

// The INS attitude as tolvek's INS layout carries it in a1, a2 and a3:
// degrees, roll (right wing down positive), pitch (nose up positive) and
// heading (clockwise from north), applied heading first, then pitch, then
// roll.
struct Attitude {
    double roll = 0.0;
    double pitch = 0.0;
    double heading = 0.0;
};

// The attitude a fraction u (0 at `from`, 1 at `to`, clamped to that range)
// of the way between two records; heading the short way across 0/360.
Attitude attitude_between(const Attitude& from, const Attitude& to, double u);

// A position in degrees and metres (latitude, longitude, ellipsoidal height).
struct Geodetic {
    double lat = 0.0;
    double lon = 0.0;
    double h = 0.0;
};

// The INS reference point of a GNSS fix taken at the antenna, which sits
// `arm` metres (body frame: x forward, y right, z down) from that point when
// the body has attitude `a`: the fix less the arm turned into north, east and
// down, on the WGS84 ellipsoid at the fix.
Geodetic ins_point(const Geodetic& antenna, const double (&arm)[3], const Attitude& a);

// The refusal of a lever arm for an INS track whose a1, a2 and a3 are all
// zero over the window: the arm cannot be turned without an attitude.
[[noreturn]] void refuse_no_attitude(const std::string& ins_file);

}  // namespace tolvek
