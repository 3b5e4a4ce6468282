#pragma once

#include <cstdint>

#include "grid/grid.hpp"

namespace tolvek {

// First-order recursive low-pass of time constant tau over vin(1..n) into
// vout, trapezoidal integration over steps of tstep, npass passes. The first
// point of a run keeps its value.
//   n      points of the series; n <= 0 leaves vout untouched
//   vin    the input, in any unit; may be vout itself
//   vout   the output, in the unit of vin
//   tau    time constant, seconds, > 0 (tau = tstep / 2 averages neighbours)
//   tstep  time between points, seconds (1 on the grid)
//   npass  passes in series; 0 or less copies vin
//   idir   1 runs forward in time, any other value backward
void rc(const std::int32_t& n, const Series& vin, Series& vout, const double& tau,
        const double& tstep, const std::int32_t& npass, const std::int32_t& idir);

}  // namespace tolvek
