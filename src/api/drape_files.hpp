#pragma once

#include "tolvek/drape.hpp"

namespace tolvek {

// drape() of two files, the differences of the window (smoothed, raw and
// filled) kept in `differences` as well, for the run's report page.
DrapeReport drape_keeping(const DrapeFiles& files, const DrapeOptions& options,
                          const Messages& messages, Differences& differences);

}  // namespace tolvek
