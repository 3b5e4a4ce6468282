#pragma once

#include <string_view>

#include "formats/options.hpp"

namespace tolvek::formats {

// The format of an input from its first bytes: binary records, '%' header
// lines, '$' sentences, lines of numbers only (tolvek's layouts), a header
// row of known column names, or a header line before numbered records.
// Ends the run (exit 3) when none fits.
Format detect(std::string_view head, Target to, const std::string& columns,
              const std::string& name);

}  // namespace tolvek::formats
