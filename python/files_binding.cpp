// drape_files: the library's drape of two files into a folder, with or
// without the run's page, run with the GIL released. The package sets the
// fields of DrapeFiles and ReportPage from keyword arguments.
#include <pybind11/stl.h>

#include <optional>

#include "binding.hpp"
#include "interrupt.hpp"
#include "messages.hpp"
#include "report_dict.hpp"
#include "tolvek/drape.hpp"
#include "tolvek/report.hpp"

namespace tolvek_python {

namespace {

// Returns (report, messages); without a page, the drape alone.
py::tuple drape_files(const tolvek::DrapeFiles& files, const tolvek::DrapeOptions& options,
                      const std::optional<tolvek::ReportPage>& page) {
    Collected messages;
    tolvek::DrapeReport report;
    {
        const tolvek::InterruptCheck check = python_signals();
        py::gil_scoped_release unlocked;
        report = page ? tolvek::drape(files, options, *page, messages.sink())
                      : tolvek::drape(files, options, messages.sink());
    }
    return py::make_tuple(report_dict(report), messages.to_python());
}

void bind_classes(py::module_& m) {
    py::class_<tolvek::DrapeFiles>(m, "DrapeFiles")
        .def(py::init<>())
        .def_readwrite("ins", &tolvek::DrapeFiles::ins)
        .def_readwrite("gps", &tolvek::DrapeFiles::gps)
        .def_readwrite("ins_reading", &tolvek::DrapeFiles::ins_reading)
        .def_readwrite("gps_reading", &tolvek::DrapeFiles::gps_reading)
        .def_readwrite("folder", &tolvek::DrapeFiles::folder)
        .def_readwrite("quality", &tolvek::DrapeFiles::quality);
    py::class_<tolvek::ReportPage>(m, "ReportPage")
        .def(py::init<>())
        .def_readwrite("path", &tolvek::ReportPage::path)
        .def_readwrite("reference", &tolvek::ReportPage::reference);
}

}  // namespace

void bind_files(py::module_& m) {
    bind_classes(m);
    m.def("drape_files", &drape_files);
}

}  // namespace tolvek_python
