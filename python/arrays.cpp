#include "arrays.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "tolvek/messages.hpp"

namespace tolvek_python {

namespace {

constexpr py::ssize_t double_size = sizeof(double);

void make_read_only(py::array& a) {
    a.attr("flags").attr("writeable") = false;
}

}  // namespace

py::array adopt(std::vector<double>&& values) {
    auto* held = new std::vector<double>(std::move(values));
    py::capsule owner(held, [](void* p) { delete static_cast<std::vector<double>*>(p); });
    return py::array_t<double>(static_cast<py::ssize_t>(held->size()), held->data(), owner);
}

py::array view(std::span<const double> values, py::handle owner) {
    py::array a =
        py::array_t<double>(static_cast<py::ssize_t>(values.size()), values.data(), owner);
    make_read_only(a);
    return a;
}

py::array view_flags(const std::vector<std::uint8_t>& values, py::handle owner) {
    // numpy's bool is one byte holding 0 or 1, which is what the flags are.
    py::array a(py::dtype("bool"), {static_cast<py::ssize_t>(values.size())}, {}, values.data(),
                owner);
    make_read_only(a);
    return a;
}

tolvek::Column column(const py::array& values, const std::string& track, const std::string& name) {
    // The package converts every input to this form; anything else is its mistake.
    if (!py::isinstance<py::array_t<double>>(values) || values.ndim() != 1 ||
        values.strides(0) % double_size != 0)
        throw py::type_error(track + " column '" + name + "': not a one-dimensional float64 array");
    return {static_cast<const double*>(values.data()), values.strides(0) / double_size};
}

namespace {

// NaN and the infinities are the doubles whose exponent bits are all set.
bool finite(double v) {
    constexpr std::uint64_t exponent = 0x7ff0000000000000;
    return (std::bit_cast<std::uint64_t>(v) & exponent) != exponent;
}

// Whether rows [begin, end) of every column are finite: branch-free within
// the block, row by row, so that the columns of one 2-D array are read as
// they lie in memory.
bool all_finite(std::span<const tolvek::Column> columns, std::size_t begin, std::size_t end) {
    bool good = true;
    for (std::size_t i = begin; i < end; ++i)
        for (const tolvek::Column& c : columns) good &= finite(c[i]);
    return good;
}

}  // namespace

void check_finite(std::span<const tolvek::Column> columns, std::size_t rows,
                  std::span<const char* const> names, const std::string& track) {
    constexpr std::size_t block = 4096;
    for (std::size_t begin = 0; begin < rows; begin += block) {
        const std::size_t end = std::min(rows, begin + block);
        if (all_finite(columns, begin, end)) continue;
        for (std::size_t i = begin; i < end; ++i)
            for (std::size_t j = 0; j < columns.size(); ++j) {
                const double v = columns[j][i];
                if (finite(v)) continue;
                // Rows count from 1 as in the library's messages; the index is numpy's.
                throw tolvek::Error(tolvek::ErrorKind::bad_value,
                                    track + " track, row " + std::to_string(i + 1) + " (index " +
                                        std::to_string(i) + "), column '" + names[j] +
                                        "': " + (std::isnan(v) ? "NaN" : "an infinite value") +
                                        " (every value must be a finite number)");
            }
    }
}

}  // namespace tolvek_python
