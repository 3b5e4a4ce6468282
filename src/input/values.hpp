#pragma once

namespace tolvek {

// The eight values of an INS record, as read.
struct InsValues {
    double time = 0.0;  // decimal hours, on the scale of t0 and t1
    double lat = 0.0;   // latitude, degrees
    double lon = 0.0;   // longitude, degrees
    double h = 0.0;     // height, metres
    double a1 = 0.0;    // passed through unchanged, in the file's unit
    double a2 = 0.0;    // passed through unchanged, in the file's unit
    double a3 = 0.0;    // passed through unchanged, in the file's unit
    double alt = 0.0;   // alternative height, metres; stands in for h when insalth is set
};

}  // namespace tolvek
