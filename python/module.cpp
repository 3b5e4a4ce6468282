// The extension module behind the tolvek package: the library's reading,
// draping and writing over numpy arrays, and its drape of files. The package's Python part
// (tolvek/__init__.py) turns user input into what these functions take.
#include "binding.hpp"
#include "tolvek/version.hpp"

PYBIND11_MODULE(_tolvek, m) {
    m.doc() = "tolvek's library over numpy arrays; use the tolvek package, not this module";
    m.attr("__version__") = tolvek::version();
    tolvek_python::bind_errors(m);
    tolvek_python::bind_read(m);
    tolvek_python::bind_drape(m);
    tolvek_python::bind_files(m);
}
