#pragma once

#include <string>

#include "tolvek/export.hpp"
#include "tolvek/messages.hpp"

namespace tolvek {

// The run parameters of tolvek's dialogue: two file-name lines and one line
// of six values (t0 t1 tshift tau gpshead insalth), as a dialogue file or
// tolvek's standard input holds them.
struct Dialogue {
    std::string ins_file, gps_file;  // as given, trailing blanks dropped; 72 characters at most
    double t0 = 0.0, t1 = 0.0;       // window, decimal hours of the INS track's day
    double tshift = 0.0;             // s, subtracted from every GPS time
    double tau = 0.0;                // draping time constant, s; 0 or less: no smoothing
    bool gps_numbered = false;       // gpshead: the GPS file's numbered layout with a header line
    bool alt_height = false;         // insalth: the INS height from the 8th value of each record
};

// Reads the dialogue of the file `path` ("-": standard input). A name line
// cut to its first 72 characters is said as a warning. Throws Error.
TOLVEK_API Dialogue read_dialogue(const std::string& path, const Messages& messages = {});

}  // namespace tolvek
