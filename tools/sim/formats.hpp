#pragma once

#include <string>

#include "tolvek/output.hpp"

namespace sim {

// The flight's GPS and INS records once more in the formats users bring to
// tolvek-convert, for its tests and to try it on: next to gps.txt, a
// solution file (gps.pos: GPS week and seconds), NMEA 0183 (gps.nmea: GGA
// and RMC sentences in UTC), a CSV table (gps.csv: ISO 8601 UTC times); next
// to ins.txt, a CSV table (ins.csv: GPS seconds of the week) and the binary
// trajectory (ins.sbet). The times are those of GPS week `week`, the native
// GPS seconds being seconds of that week; UTC is GPS time less `leap` seconds.
// Each record is given as the values its line in gps.txt or ins.txt holds, so
// the files say the same as those.
class OtherFormats {
  public:
    // Opens the five files in `dir`; throws a tolvek::Error (exit 12) as
    // tolvek::OutputStream does.
    explicit OtherFormats(const std::string& dir, long week = 2300, int leap = 18);

    // One GPS record: GPS seconds, latitude, longitude, height.
    void gps(const double v[4]);
    // One INS record: hours of the week's first day, then the seven values of ins.txt.
    void ins(const double v[8]);

    // Writes what is pending; throws when that fails.
    void flush();
    // Puts the files in place (after flush()).
    void finish();

  private:
    long week_;
    int leap_;
    tolvek::OutputStream pos_, nmea_, gps_csv_, ins_csv_, sbet_;
};

}  // namespace sim
