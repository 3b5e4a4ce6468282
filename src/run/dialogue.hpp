#pragma once

#include <string>

#include "grid/params.hpp"
#include "text/free_reader.hpp"
#include "text/warnings.hpp"

namespace tolvek {

inline constexpr std::size_t name_width = 72;

// The dialogue's values as entered.
struct DialogueValues {
    std::string insfile, gpsfile;  // trailing blanks dropped
    double t0 = 0.0, t1 = 0.0;     // window, decimal hours
    double tshift = 0.0;           // s
    double tau = 0.0;              // s; 0 or less turns the smoothing off
    bool gpshead = false;          // the GPS file has a header line and the numbered layout
    bool insalth = false;          // INS height from the 8th value of each record
};

// Reads the two file-name lines and the six values from the console input.
// Throws RunFailure on a bad value or early end of input. A name line cut to
// its first name_width characters leaves a warning in `held`.
DialogueValues read_dialogue_values(FreeReader& console_in, HeldWarnings& held);

// The same as run parameters (tshift converted to hours).
Params read_dialogue(FreeReader& console_in, HeldWarnings& held);

// A file name from its 72-character line: trailing blanks dropped, leading kept.
std::string file_name(const char* line, std::size_t width);

}  // namespace tolvek
