#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/calendar.hpp"
#include "formats/records.hpp"
#include "tolvek/read.hpp"

namespace tolvek::formats {

// What a conversion writes: tolvek's GPS or INS layout, or the track in a
// format other programs open (the reading is then GPS or INS as the input holds).
enum class Target { gps, ins, csv, geojson, kml, gpx, sbet };

inline bool is_export(Target t) {
    return t != Target::gps && t != Target::ins;
}

// The format's name as --from takes it; "detect" for Format::detect.
const char* format_name(Format f);
// A name that --from takes; false for any other text.
bool parse_format(std::string_view name, Format& f);

// A conversion as the library runs it (tolvek-convert's, and tolvek's own
// reading of a foreign track): the reading options and where the records go.
struct Options : ReadOptions {
    std::string input;   // file name, "-" for standard input
    std::string output;  // file name; empty for standard output
    Target to = Target::gps;
    // The program whose summary it is; empty where the summary is part of
    // another program's message (tolvek's own reading of a track).
    std::string program = "tolvek-convert";
};

}  // namespace tolvek::formats
