#pragma once

#include <string>

namespace tools {

// A run of tolvek as the helpers look at it: a dialogue's values, the time
// shift in hours as tolvek counts it.
struct Run {
    std::string insfile, gpsfile;  // as the dialogue names them
    double t0 = 0.0, t1 = 0.0;     // window, decimal hours
    double tshift = 0.0;           // h, subtracted from every GPS time
    double tau = 0.0;              // s
    bool gpshead = false;          // the GPS file's numbered layout
    bool insalth = false;          // the INS height from the alternative height
};

// The run of a dialogue file, read exactly as tolvek reads its standard
// input. Throws tolvek::Error when the file is missing or its values are bad
// or incomplete.
Run read_dialogue_file(const std::string& path);

}  // namespace tools
