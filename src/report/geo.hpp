#pragma once

#include <cmath>
#include <numbers>

#include "tolvek/constants.hpp"

namespace tools {

// Angle conversions of the simulated geometry, by pi / 180 (tolvek's own
// cosine of the latitude uses its ten-digit constant instead).
inline double radians(double degrees) {
    return degrees * (std::numbers::pi / 180.0);
}
inline double degrees(double radians) {
    return radians * (180.0 / std::numbers::pi);
}

// A position difference, metres.
struct Offset {
    double north = 0.0;
    double east = 0.0;
    double up = 0.0;
};

// Position (degrees, degrees, metres) minus reference, in metres by tolvek's
// length of a degree; the east scale is taken at the reference latitude.
inline Offset offset_metres(double lat, double lon, double height, double ref_lat, double ref_lon,
                            double ref_height) {
    return {(lat - ref_lat) * tolvek::metres_per_degree,
            (lon - ref_lon) * tolvek::metres_per_degree * std::cos(radians(ref_lat)),
            height - ref_height};
}

}  // namespace tools
