#pragma once

#include "grid/grid.hpp"
#include "text/console.hpp"

namespace tolvek {

// The conditioning phase: fills the gaps of dlat, dlon, dh and coslat and
// reports them, warns when the window holds no difference at all, then, when
// tau (seconds) is positive, smooths dlat, dlon and dh forward and backward.
void condition(Grid& g, double tau, Console& con);

// The two steps of condition(): the gaps filled and reported, then the
// smoothing, forward then backward over each difference series so that it
// adds no delay: dlat and dlon with tau, dh with tau_up (seconds; a series
// whose time constant is not positive stays as it is).
void fill_gaps(Grid& g, Console& con);
void smooth(Grid& g, double tau, double tau_up, Console& con);

}  // namespace tolvek
