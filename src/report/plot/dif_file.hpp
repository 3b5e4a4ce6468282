#pragma once

#include <vector>

#include "tolvek/dif_file.hpp"

namespace plot {

// The differences of a tolvek.dif file are the library's tolvek::Differences,
// read by tolvek::read_dif().

// Component k of the differences: 0 north, 1 east, 2 up.
const std::vector<double>& component(const tolvek::Differences& d, int k);
std::vector<double>& component(tolvek::Differences& d, int k);

}  // namespace plot
