// A library failure becomes the Python exception a caller expects: files
// that are missing or cannot be read or written give OSError, everything
// else (bad values, no common window, a window too long) ValueError. The
// message is the one the command line prints after its name, and the exit
// code the command line would end with is kept as the exception's exit_code.
#include <Python.h>

#include "binding.hpp"
#include "tolvek/messages.hpp"

namespace tolvek_python {

namespace {

void raise(const tolvek::Error& e) {
    bool file = e.code() == tolvek::exit_missing || e.code() == tolvek::exit_file;
    py::handle type = file ? PyExc_OSError : PyExc_ValueError;
    py::object error = type(e.what());
    error.attr("exit_code") = e.code();
    PyErr_SetObject(type.ptr(), error.ptr());
}

}  // namespace

void bind_errors(py::module_&) {
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p) std::rethrow_exception(p);
        } catch (const tolvek::Error& e) {
            raise(e);
        }
    });
}

}  // namespace tolvek_python
