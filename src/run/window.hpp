#pragma once

#include <string>

#include "grid/params.hpp"
#include "text/files.hpp"
#include "text/warnings.hpp"

namespace tolvek {

// Sets the window of `p` to the span both track files cover: from the later of
// their first records to the earlier of their last ones, GPS times taken as
// the GPS pass takes them (whole days of the first record removed, tshift
// subtracted). The start moves up and the end down to whole seconds, so that
// grid points meet GPS records taken on whole seconds; a span longer than the
// grid takes with p.margin on each side is cut from its start, with a warning
// left in `held`. Returns the line that says the window taken, for standard
// error once the run is sure to go on.
//
// Both files are left at their start. An input that is not a regular file (a
// pipe) is first copied to an anonymous temporary file, which replaces it.
std::string take_common_window(Params& p, FileHandle& gps, FileHandle& ins, HeldWarnings& held);

}  // namespace tolvek
