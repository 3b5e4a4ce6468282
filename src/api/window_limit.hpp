#pragma once

#include <string>

#include "grid/params.hpp"

namespace tolvek {

// The stop for a window that with its margins holds more grid points than a
// run takes: how long it is, the limit, and where to split it, in seconds on
// the window's scale (`day_start` seconds + the hours of p.t0 and p.t1).
std::string window_too_long(const Params& p, double day_start);

}  // namespace tolvek
