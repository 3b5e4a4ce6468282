#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tolvek/export.hpp"
#include "tolvek/messages.hpp"
#include "tolvek/read.hpp"

namespace tolvek {

// What a conversion writes: a track in one of tolvek's layouts, or in a
// format other programs open (the input is then read as GPS or INS as it holds).
enum class ConvertTo {
    gps,      // tolvek's GPS layout: time lat lon height
    ins,      // tolvek's INS layout: eight values, time in decimal hours
    csv,      // a header row (names with units), then one row a record
    geojson,  // one Point feature a record, [lon, lat, h]
    kml,      // one LineString, altitudeMode absolute
    gpx,      // GPX 1.1 track points with UTC times
    sbet,     // binary trajectory, 17 little-endian doubles a record: GPS seconds
              // of the week, latitude, longitude (rad), height, velocities, roll,
              // pitch, platform heading, wander angle (rad), accelerations, angular
              // rates; what the track lacks is 0. Hours of the day need read.date.
};

// How a track is converted: how it is read, and what is written.
struct ConvertOptions {
    ReadOptions read;               // read.day only for ConvertTo::ins
    ConvertTo to = ConvertTo::gps;  // what is written
};

// The name of a format ("solution", "nmea", "plain", "numbered", "table",
// "ins", "sbet", "draped"; "detect" for Format::detect), and the format of a
// name (false for a text that names none).
TOLVEK_API const char* name_of(Format f);
TOLVEK_API bool format_named(std::string_view name, Format& f);

// The quality of a name: fix, float, ppp, dgps, sbas, single, or the numbers
// 1..6; false for any other text.
TOLVEK_API bool quality_named(std::string_view name, Quality& q);

// A conversion's failure, with the warnings its reading gave before it (each
// one line); code() is exit_usage when the file's content shows an option's
// value to be a mistake. A failure about one of the options begins with its
// name as ReadOptions spells it (e.g. "columns: the header has no column
// \"t\""), which parameter() gives; empty for other failures.
class TOLVEK_API ConvertError : public Error {
  public:
    ConvertError(ErrorKind kind, const std::string& message, std::vector<std::string> warnings,
                 std::string parameter)
        : Error(kind, message), warnings_(std::move(warnings)), parameter_(std::move(parameter)) {}
    const std::vector<std::string>& warnings() const { return warnings_; }
    const std::string& parameter() const { return parameter_; }

  private:
    std::vector<std::string> warnings_;
    std::string parameter_;
};

// Reads the track in `input` ("-": standard input) and writes it to `output`
// (empty: standard output), a file only when it is complete (a failure or a
// kill leaves whatever the name held). Returns the summary of the conversion
// for the user, lines each with its line end, naming `program` as the one
// that wrote it. Throws ConvertError.
TOLVEK_API std::string convert_track(const std::string& input, const std::string& output,
                                     const ConvertOptions& options, const std::string& program);

}  // namespace tolvek
