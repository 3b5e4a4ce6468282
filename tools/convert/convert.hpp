#pragma once

#include <string>

#include "options.hpp"

namespace convert {

// Runs one conversion as the options say and returns the summary for
// standard error. A failure throws RunFailure (see exit_codes.hpp); the
// output file is then not created.
std::string convert_track(const Options& options);

}  // namespace convert
