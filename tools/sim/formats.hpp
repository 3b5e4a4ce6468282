#pragma once

#include <string>

namespace sim {

// The flight's GPS and INS files once more in the formats users bring to
// tolvek-convert, for its tests and to try it on: next to gps.txt, a
// solution file (gps.pos: GPS week and seconds), NMEA 0183 (gps.nmea: GGA
// and RMC sentences in UTC), a CSV table (gps.csv: ISO 8601 UTC times); next
// to ins.txt, a CSV table (ins.csv: GPS seconds of the week) and the binary
// trajectory (ins.sbet). The times are those of GPS week `week`, the native
// GPS seconds being seconds of that week; UTC is GPS time less `leap` seconds.
// Reads DIR/gps.txt (plain layout) and DIR/ins.txt. Throws
// std::runtime_error when a file cannot be read or written.
void write_other_formats(const std::string& dir, long week = 2300, int leap = 18);

}  // namespace sim
