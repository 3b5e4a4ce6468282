#pragma once

#include <string>

#include "formats/options.hpp"

namespace tolvek::formats {

// Runs one conversion as the options say and returns the summary for
// standard error. A failure throws RunFailure (see exit_codes.hpp); the
// output file is then not created.
std::string convert_track(const Options& options);

}  // namespace tolvek::formats
