/*
 * Copies a drape report field by field into a Python dict under the same names, with the window as
 * a (start, end) tuple and the warnings as a Python list of strings.
 */
#include "report_dict.hpp"

#include <pybind11/stl.h>

namespace tolvek_python {

py::dict report_dict(const tolvek::DrapeReport& r) {
    py::dict d;
    d["window"] = py::make_tuple(r.window.start, r.window.end);
    d["window_found"] = r.window_found;
    d["gps_read"] = r.gps_read;
    d["ins_in_window"] = r.ins_in_window;
    d["filled_seconds"] = r.filled_seconds;
    d["max_error"] = r.max_error;
    d["max_error_after"] = r.max_error_after;
    d["drift"] = r.drift;
    d["tshift"] = r.tshift;
    d["time_offset_estimated"] = r.time_offset_estimated;
    d["time_offset"] = r.time_offset;
    d["time_offset_sd"] = r.time_offset_sd;
    d["gps_day_start"] = r.gps_day_start;
    d["ins_day_start"] = r.ins_day_start;
    // A negative draped_day means no day was draped and shows in Python as None; zero or more
    // becomes a Python int.
    d["draped_day"] =
        r.draped_day >= 0 ? py::object(py::int_(r.draped_day)) : py::object(py::none());
    d["warnings"] = py::cast(r.warnings);
    return d;
}

}  // namespace tolvek_python
