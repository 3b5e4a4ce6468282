#pragma once

#include <cstdint>
#include <string>

#include "grid/params.hpp"
#include "input/track_sources.hpp"
#include "text/free_reader.hpp"
#include "text_source.hpp"

namespace tools {

// One record of an INS or truth file: eight values.
struct TrackRecord {
    double hours = 0.0;       // time, decimal hours on the INS time scale
    double lat = 0.0;         // latitude, degrees [-90, 90]
    double lon = 0.0;         // longitude, degrees
    double height = 0.0;      // height, metres
    double a1 = 0.0;          // roll, degrees
    double a2 = 0.0;          // pitch, degrees
    double a3 = 0.0;          // heading, degrees [0, 360)
    double alt_height = 0.0;  // the alternative height, metres
};

// Reads INS and truth files record by record through the INS pass's own
// source: free-form records that may span lines, a value a record leaves out
// keeping that of the record before.
class TrackReader {
  public:
    TrackReader(const std::string& role, const std::string& path)
        : source_(role, path), records_(source_.reader()) {}
    // False at the end of the input; throws tolvek::RunFailure on a bad value.
    bool next(TrackRecord& record);
    // [1, ...) line of the last record's first value.
    long line_number() const { return records_.lines().first; }

  private:
    TextSource source_;
    tolvek::TextIns records_;
};

// One GPS record with its time moved onto the INS time scale.
struct GpsFix {
    double hours = 0.0;   // decimal hours on the INS time scale
    double lat = 0.0;     // latitude, degrees [-90, 90]
    double lon = 0.0;     // longitude, degrees
    double height = 0.0;  // metres
};

// Reads a GPS file in either layout of the dialogue through the GPS pass's
// own source: the whole days of the first record are removed from every time
// (truncated, so a flight that starts after noon keeps its day), then the
// time shift. `role` names the file in diagnostics.
class GpsReader {
  public:
    GpsReader(const std::string& path, const tolvek::Params& dialogue,
              const std::string& role = "GPS file");
    // False at the end of the input; throws tolvek::RunFailure on a bad value.
    bool next(GpsFix& fix);

  private:
    TextSource source_;
    tolvek::TextGps records_;
    double tshift_hours_;
    bool first_ = true;
    std::int32_t iday_ = 0;  // whole days of the first record
};

// Hours of the GPS day of a GPS time: tolvek's day removal. `iday` is the
// whole days of the file's first record, truncation of seconds * per_86400.
double hours_of_gps_day(double seconds, std::int32_t iday);

}  // namespace tools
