/*
 * Turns the simulated kinematic state into geodetic positions and attitude. geodetic() scales
 * local metres to degrees around a fixed origin, and attitude() derives bank and climb angles from
 * the motion. displaced() adds small offsets with the same flat scaling. antenna() rotates a
 * body-frame lever arm and applies it with WGS84 radii.
 */
#include "position.hpp"

#include <cmath>

#include "report/geo.hpp"

namespace sim {

namespace {
// The survey area, where the first record lies.
constexpr double kOriginLat = 56.2;
constexpr double kOriginLon = 9.4;
constexpr double kGravity = 9.81;
}  // namespace

Position geodetic(const FlightState& s) {
    Position p;
    p.lat = kOriginLat + s.north / tolvek::metres_per_degree;
    // The cosine is of the point's own latitude; it is kept in the Position so displaced() can
    // scale east offsets the same way.
    p.coslat = std::cos(tools::radians(p.lat));
    p.lon = kOriginLon + s.east / (tolvek::metres_per_degree * p.coslat);
    p.height = s.height;
    return p;
}

// With 60 m/s turning at 0.05 rad/s, the bank is atan(3/9.81), about 17 degrees. Pitch is the
// climb angle, which atan2 keeps defined at zero speed.
Attitude attitude(const FlightState& s) {
    // A coordinated turn banks so that lift balances gravity and the turn's pull.
    return {tools::degrees(std::atan(s.speed * s.turn_rate / kGravity)),
            tools::degrees(std::atan2(s.climb_rate, s.speed)),
            wrap_degrees(tools::degrees(s.heading))};
}

Position displaced(const Position& p, double north, double east, double up) {
    Position moved = p;
    moved.lat += north / tolvek::metres_per_degree;
    moved.lon += east / (tolvek::metres_per_degree * p.coslat);
    moved.height += up;
    return moved;
}

Position antenna(const Position& p, const Attitude& a, const std::array<double, 3>& arm) {
    const double sr = std::sin(tools::radians(a.roll)), cr = std::cos(tools::radians(a.roll));
    const double sp = std::sin(tools::radians(a.pitch)), cp = std::cos(tools::radians(a.pitch));
    const double sh = std::sin(tools::radians(a.heading)), ch = std::cos(tools::radians(a.heading));
    // Roll about the forward axis, pitch about the right one, heading about down.
    const double y1 = arm[1] * cr - arm[2] * sr, z1 = arm[1] * sr + arm[2] * cr;
    // With arm (1, 0, 0) at heading 90 and no roll or pitch, north is 0 and east is 1. With arm
    // (0, 0, 2) in level flight, down is 2, so the height drops by 2 m.
    const double x2 = arm[0] * cp + z1 * sp, down = z1 * cp - arm[0] * sp;
    const double north = x2 * ch - y1 * sh, east = x2 * sh + y1 * ch;
    // WGS84 radii of curvature at the point.
    constexpr double a_axis = 6378137.0, f = 1.0 / 298.257223563, e2 = f * (2.0 - f);
    // The meridian radius is a(1-e²)/w³ and the prime vertical radius is a/w. Each is raised by
    // the height below, so the offset is measured at the point's level.
    const double s = std::sin(tools::radians(p.lat)), w = std::sqrt(1.0 - e2 * s * s);
    const double meridian = a_axis * (1.0 - e2) / (w * w * w), prime = a_axis / w;
    Position moved = p;
    moved.lat += tools::degrees(north / (meridian + p.height));
    moved.lon += tools::degrees(east / ((prime + p.height) * std::cos(tools::radians(p.lat))));
    // Down is positive, so a positive down component lowers the height.
    moved.height -= down;
    return moved;
}

double wrap_degrees(double angle) {
    const double wrapped = std::fmod(angle, 360.0);
    // fmod keeps the sign of its input, so -30 stays -30 and is then moved up to 330.
    return wrapped < 0.0 ? wrapped + 360.0 : wrapped;
}

}  // namespace sim
