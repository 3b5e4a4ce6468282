#pragma once

#include <array>

#include "flight_path.hpp"

namespace sim {

struct Position {
    double lat = 0.0;     // degrees [-90, 90]
    double lon = 0.0;     // degrees
    double height = 0.0;  // metres
    double coslat = 1.0;  // cosine of lat, for converting east metres to degrees
};

struct Attitude {
    double roll = 0.0;     // degrees, positive right wing down
    double pitch = 0.0;    // degrees, positive nose up
    double heading = 0.0;  // degrees, 0 to 360
};

Position geodetic(const FlightState& state);
Attitude attitude(const FlightState& state);

// Moves a position by metres north, east and up.
Position displaced(const Position& p, double north, double east, double up);

// Where an antenna sits that is `arm` metres (body frame: forward, right,
// down) from the point p of a body with attitude a: the arm turned by roll,
// then pitch, then heading into north, east and down, on the WGS84 ellipsoid.
Position antenna(const Position& p, const Attitude& a, const std::array<double, 3>& arm);

// Wraps an angle in degrees into [0, 360).
double wrap_degrees(double angle);

}  // namespace sim
