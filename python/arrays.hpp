#pragma once

// numpy arrays to and from the library's columns, without copying values.
#include <pybind11/numpy.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "binding.hpp"
#include "tolvek/tracks.hpp"

namespace tolvek_python {

// An array that takes over the vector's storage; it is freed with the array.
py::array adopt(std::vector<double>&& values);

// A read-only array over values that `owner` holds and keeps alive.
py::array view(std::span<const double> values, py::handle owner);

// A read-only bool array over 0/1 bytes that `owner` holds and keeps alive.
py::array view_flags(const std::vector<std::uint8_t>& values, py::handle owner);

// The column `name` of the `track` ("GPS" or "INS") from a 1-D float64
// array, read in place (any stride).
tolvek::Column column(const py::array& values, const std::string& track, const std::string& name);

// Throws ValueError for the first NaN or infinite value of the columns (of
// `rows` values each, named `names`), naming its row and column. One pass,
// row by row.
void check_finite(std::span<const tolvek::Column> columns, std::size_t rows,
                  std::span<const char* const> names, const std::string& track);

}  // namespace tolvek_python
