#pragma once

// The parts of the extension module _tolvek; module.cpp puts them together.
#include <pybind11/pybind11.h>

namespace tolvek_python {

namespace py = pybind11;

void bind_errors(py::module_& m);
void bind_read(py::module_& m);
void bind_drape(py::module_& m);
void bind_files(py::module_& m);

}  // namespace tolvek_python
