#pragma once

#include <string>

namespace tolvek {

// The stop of the command line and the library for a window [t0, t1] (decimal hours) that with
// `margin` seconds on each side holds more grid points than a run takes:
// how long it is, the limit, and where to split it, in clock times that
// --window takes back.
std::string window_too_long(double t0, double t1, double margin);

}  // namespace tolvek
