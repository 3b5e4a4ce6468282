#pragma once

#include <cstddef>
#include <numbers>

namespace tolvek::formats::sbet {

// The binary trajectory's record: 17 little-endian doubles, each at the
// position named here. Velocities are m/s along x, y and z; accelerations
// (m/s^2) and angular rates (rad/s) are those of the body.
inline constexpr std::size_t values = 17;
enum Value : std::size_t {
    time,     // GPS seconds of the week, s
    lat,      // rad
    lon,      // rad
    height,   // m
    vx,       // m/s
    vy,       // m/s
    vz,       // m/s
    roll,     // rad
    pitch,    // rad
    heading,  // platform heading, rad
    wander,   // wander angle, rad
    ax,       // m/s^2
    ay,       // m/s^2
    az,       // m/s^2
    wx,       // rad/s
    wy,       // rad/s
    wz,       // rad/s
};

// The reader turns radians into degrees by one multiplication with this.
inline constexpr double degrees_per_radian = 180.0 / std::numbers::pi;

// The radians the writer puts for an angle in degrees: the double nearest to
// degrees / degrees_per_radian. No other double's product with
// degrees_per_radian lies closer to the degrees, so the reader gives them
// back exactly wherever any double can (about 93 % of all angles); for the
// others it gives a neighbour, one unit in the last place of the degrees away.
inline double radians(double degrees) {
    return degrees / degrees_per_radian;
}

}  // namespace tolvek::formats::sbet
