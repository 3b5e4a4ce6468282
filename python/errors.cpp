// A library failure becomes the exception of its kind, a class of
// tolvek._errors (tolvek.UsageError, tolvek.MissingFileError, ...), each
// also the builtin exception callers caught before: OSError for files,
// ValueError for everything else. The message is the one the command line
// prints after its name.
#include <Python.h>

#include "binding.hpp"
#include "tolvek/messages.hpp"

namespace tolvek_python {

namespace {

void raise(const tolvek::Error& e) {
    const py::object error = py::module_::import("tolvek._errors")
                                 .attr("from_library")(tolvek::kind_name(e.kind()), e.what());
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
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
