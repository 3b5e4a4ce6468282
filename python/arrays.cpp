#include "arrays.hpp"

#include <cmath>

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

py::array view(const std::vector<double>& values, py::handle owner) {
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
    tolvek::Column c{static_cast<const double*>(values.data()), values.strides(0) / double_size};
    auto rows = static_cast<std::size_t>(values.shape(0));
    for (std::size_t i = 0; i < rows; ++i) {
        // Rows count from 1 as in the library's messages; the index is numpy's.
        if (!std::isfinite(c[i]))
            throw py::value_error(track + " track, row " + std::to_string(i + 1) + " (index " +
                                  std::to_string(i) + "), column '" + name +
                                  "': " + (std::isnan(c[i]) ? "NaN" : "an infinite value") +
                                  " (every value must be a finite number)");
    }
    return c;
}

}  // namespace tolvek_python
