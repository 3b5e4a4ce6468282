#pragma once

#include "report/plot/dif_file.hpp"

namespace plot {

// What the smoothing took out: the raw differences (a tau = 0 run) minus the
// smoothed ones, at every second both files hold. The two are matched by
// their grid seconds, so runs over different windows still line up. A NaN on
// either side gives NaN. Throws std::runtime_error when they share no second.
tolvek::Differences removed_by_smoothing(const tolvek::Differences& raw,
                                         const tolvek::Differences& smoothed);

}  // namespace plot
