#pragma once

#include <cstdint>

#include "tolvek/read.hpp"

namespace tolvek::formats {

// Position of `q` in the order best to worst: fix, float, PPP, DGPS, SBAS,
// single, other; 0 is best. Invalid and none rank below everything.
int quality_rank(Quality q);

// Parses a quality name (fix, float, ppp, dgps, sbas, single) or its solution
// file number 1..6; false when `text` is neither.
bool parse_quality(const char* text, Quality& q);
// The name parse_quality takes, "other", or "" for none and invalid.
const char* quality_name(Quality q);

// One GNSS position, of any GPS file: a receiver's format or tolvek's own
// layouts (which carry no quality, deviation or line).
struct GpsFix {
    double time = 0;  // s: GPS seconds from the start of the first record's GPS week
                      // (or the file's own seconds when it names no week), increasing
    double lat = 0;   // latitude, degrees [-90, 90], WGS84
    double lon = 0;   // longitude, degrees [-180, 360)
    double h = 0;     // ellipsoidal height, m; present_below or more marks a record without one
    Quality quality = Quality::none;
    double sd = -1;  // largest standard deviation of the position axes, m; negative when unknown
    long line = 0;   // line (or record) of the input it came from, 1-based
};

// One INS trajectory record.
struct InsRecord {
    double time = 0;          // s, on the same scale as GpsFix::time
    double lat = 0;           // latitude, degrees [-90, 90]
    double lon = 0;           // longitude, degrees [-180, 360)
    double h = 0;             // height, m
    double a[3] = {0, 0, 0};  // pass-through values (e.g. roll, pitch, heading in degrees)
    double alt = 0;           // alternative height, m (the height itself when there is none)
    long line = 0;            // line (or record) of the input, 1-based
    // lat to alt are already the values their fields in tolvek's INS layout
    // show, so writing and reading them back would give them unchanged.
    bool as_written = false;
};

// Decimals of the fields of tolvek's INS layout: latitude and longitude,
// heights, pass-through values.
inline constexpr int angle_decimals = 10;
inline constexpr int height_decimals = 4;
inline constexpr int passed_decimals = 6;

// Sets a record from values in tolvek's INS order (time, latitude, longitude,
// height, then the three pass-through values) and its alternative height.
inline void set_ins_values(InsRecord& rec, const double* v, double alt) {
    rec.time = v[0];
    rec.lat = v[1];
    rec.lon = v[2];
    rec.h = v[3];
    rec.a[0] = v[4];
    rec.a[1] = v[5];
    rec.a[2] = v[6];
    rec.alt = alt;
}

}  // namespace tolvek::formats
