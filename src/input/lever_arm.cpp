/*
 * Moves a GNSS fix from the antenna to the INS reference point. turned() rotates the body-frame
 * arm into north, east and down with the attitude. ins_point() then converts those metres into
 * degrees with the WGS84 radii of curvature at the fix's latitude and takes them off the fix.
 * attitude_between() gives the attitude between two records, and refuse_no_attitude() ends a run
 * whose track has no attitude to turn the arm with.
 */
#include "input/lever_arm.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "text/failure.hpp"

namespace tolvek {
namespace {

constexpr double radians = std::numbers::pi / 180.0;

// WGS84: semi-major axis (m) and first eccentricity squared.
constexpr double wgs84_a = 6378137.0;
constexpr double wgs84_f = 1.0 / 298.257223563;
// Eccentricity squared e² = f(2 − f), about 0.00669.
constexpr double wgs84_e2 = wgs84_f * (2.0 - wgs84_f);

struct Ned {
    double north, east, down;
};

// The body-frame arm in north, east, down: C * arm with
// C = Rz(heading) * Ry(pitch) * Rx(roll).
Ned turned(const double (&arm)[3], const Attitude& a) {
    const double sr = std::sin(a.roll * radians), cr = std::cos(a.roll * radians);
    const double sp = std::sin(a.pitch * radians), cp = std::cos(a.pitch * radians);
    const double sh = std::sin(a.heading * radians), ch = std::cos(a.heading * radians);
    const double x = arm[0], y = arm[1], z = arm[2];
    // With all three angles zero this reduces to north = x, east = y, down = z; with heading 90
    // alone, an arm of 1 m forward becomes 1 m east.
    return {ch * cp * x + (ch * sp * sr - sh * cr) * y + (ch * sp * cr + sh * sr) * z,
            sh * cp * x + (sh * sp * sr + ch * cr) * y + (sh * sp * cr - ch * sr) * z,
            -sp * x + cp * sr * y + cp * cr * z};
}

}  // namespace

Attitude attitude_between(const Attitude& from, const Attitude& to, double u) {
    // Clamping keeps a fix slightly outside the pair from extrapolating the attitude.
    u = std::clamp(u, 0.0, 1.0);
    // Heading 350 to 10 gives remainder(−340, 360) = 20, so u = 0.5 yields 360 rather than 180;
    // the result is not wrapped to [0, 360).
    double turn = std::remainder(to.heading - from.heading, 360.0);  // [-180, 180]
    return {from.roll + u * (to.roll - from.roll), from.pitch + u * (to.pitch - from.pitch),
            from.heading + u * turn};
}

Geodetic ins_point(const Geodetic& antenna, const double (&arm)[3], const Attitude& a) {
    const Ned d = turned(arm, a);
    const double phi = antenna.lat * radians;
    const double s = std::sin(phi);
    const double w = 1.0 - wgs84_e2 * s * s;
    // Prime vertical radius N = a/√w and meridian radius M = a(1 − e²)/w^1.5, with w = 1 − e²
    // sin²φ.
    const double prime = wgs84_a / std::sqrt(w);                              // prime vertical, m
    const double meridian = wgs84_a * (1.0 - wgs84_e2) / (w * std::sqrt(w));  // m
    // The turned arm is subtracted as arcs on radii raised by the height. Down is positive while
    // height is up, so an antenna 1 m above the point (z = −1, level body) gives h − 1.
    return {antenna.lat - d.north / (meridian + antenna.h) / radians,
            antenna.lon - d.east / ((prime + antenna.h) * std::cos(phi)) / radians,
            antenna.h + d.down};
}

void refuse_no_attitude(const std::string& ins_file) {
    throw RunFailure{
        exit_contradiction,
        ins_file +
            " holds no attitude (a1 roll, a2 pitch, a3 heading are all zero in the "
            "window), which the lever arm needs to turn the antenna offset: give an "
            "INS track with roll, pitch and heading in degrees, or leave lever_arm out"};
}

}  // namespace tolvek
