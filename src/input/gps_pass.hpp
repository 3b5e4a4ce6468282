#pragma once

#include "grid/grid.hpp"
#include "grid/params.hpp"
#include "text/console.hpp"
#include "text/free_reader.hpp"

namespace tolvek {

// Reads the GPS track up to the first record after the window and stores
// every position of the window at its nearest grid point in glat, glon, gh.
void gps_pass(FreeReader& in, const Params& p, Grid& g, Console& con);

}  // namespace tolvek
