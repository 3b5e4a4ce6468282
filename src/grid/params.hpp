#pragma once

#include <cstdint>
#include <string>

#include "grid/constants.hpp"

namespace tolvek {

// The run parameters, set once by the dialogue or the command line and never
// changed after.
struct Params {
    std::string insfile;   // INS track file name, trailing blanks dropped
    std::string gpsfile;   // GPS track file name, trailing blanks dropped
    double t0 = 0.0;       // window start, decimal hours on the INS time scale
    double t1 = 0.0;       // window end, decimal hours; window and margins within capacity
    double tshift = 0.0;   // offset subtracted from every GPS time, hours (entered in seconds)
    double tau = 0.0;      // draping time constant, seconds; 0 or less (or NaN) turns smoothing off
    bool gpshead = false;  // GPS file has a header line and the numbered layout
    bool insalth = false;  // INS height from the 8th value of each record
    double margin = 0.0;   // seconds the grid reaches beyond each end of the window, whole, >= 0
    // The command line and the library refuse tracks that cannot give a sound
    // result (values out of range, no common time, differences beyond
    // max_difference metres); the dialogue keeps to its warnings.
    bool strict = false;
    double max_difference = 0.0;  // metres, > 0, when strict

    // The GNSS antenna from the INS reference point, body frame, metres
    // (x forward, y right, z down); applied when lever_arm is set.
    bool lever_arm = false;
    double lever[3] = {0.0, 0.0, 0.0};
    double tau_up = 0.0;           // time constant of the up difference, seconds (as tau)
    bool keep_ins_height = false;  // the draped height is the INS height
    std::int32_t capacity = maxn;  // grid points a run may take, window and margins
    // GPS with more than one record on most grid seconds is put on whole seconds
    // before the pass (the command line and the library; never the dialogue).
    bool resample_fast_gps = false;
};

}  // namespace tolvek
