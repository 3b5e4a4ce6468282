// drape over columns that numpy holds: each column is read in place through
// its stride, the GIL is released for the run, and the result stays in one
// C++ object whose arrays numpy sees read-only, so that write() puts out
// exactly what the arrays show.
#include <pybind11/stl.h>

#include <array>
#include <memory>
#include <span>

#include "arrays.hpp"
#include "binding.hpp"
#include "interrupt.hpp"
#include "messages.hpp"
#include "report_dict.hpp"
#include "tolvek/drape.hpp"

namespace tolvek_python {

namespace {

// The order here is the order the Python lists must follow: index j of a list is c[j] in
// gps_columns and ins_columns. The names also appear in the error messages.
constexpr std::array<const char*, 4> gps_names{"time", "lat", "lon", "height"};
constexpr std::array<const char*, 8> ins_names{"time", "lat", "lon", "height",
                                               "a1",   "a2",  "a3",  "alt"};

// The columns of a track given as one array per name, all of one length.
std::vector<tolvek::Column> columns_of(const py::list& arrays, const std::string& track,
                                       std::span<const char* const> names, std::size_t& rows) {
    // A list of the wrong length raises TypeError, not a library Error, because the package builds
    // these lists. Checking the length first also ensures arrays[0] below exists.
    if (arrays.size() != names.size())
        throw py::type_error(track + ": " + std::to_string(names.size()) + " columns expected");
    std::vector<tolvek::Column> out;
    // The row count comes from the first array, the time column. Every column, time included, is
    // compared with it, so a mismatch names both lengths, e.g. 'lat' has 999 rows, column 'time'
    // 1000.
    rows = py::len(arrays[0]);
    for (std::size_t j = 0; j < names.size(); ++j) {
        auto values = arrays[j].cast<py::array>();
        auto n = static_cast<std::size_t>(values.shape(0));
        if (n != rows)
            throw tolvek::Error(tolvek::ErrorKind::bad_value,
                                track + " column '" + names[j] + "' has " + std::to_string(n) +
                                    " rows, column 'time' " + std::to_string(rows));
        // column() keeps only a pointer and a stride into numpy's buffer. The arrays stay alive
        // because the argument lists hold them for the whole call.
        out.push_back(column(values, track, names[j]));
    }
    // This runs only after every column is known to hold rows values, so the scan never reads past
    // an array's end. A NaN or infinity is reported by row and column before the library sees it.
    check_finite(out, rows, names, track);
    return out;
}

tolvek::GpsColumns gps_columns(const py::list& arrays) {
    tolvek::GpsColumns g;
    auto c = columns_of(arrays, "GPS", gps_names, g.size);
    // The comma operator assigns the fields left to right, in gps_names order.
    g.time = c[0], g.lat = c[1], g.lon = c[2], g.height = c[3];
    return g;
}

tolvek::InsColumns ins_columns(const py::list& arrays) {
    tolvek::InsColumns s;
    auto c = columns_of(arrays, "INS", ins_names, s.size);
    s.time = c[0], s.lat = c[1], s.lon = c[2], s.height = c[3];
    s.a1 = c[4], s.a2 = c[5], s.a3 = c[6], s.alt = c[7];
    return s;
}

// Runs the drape with the GIL released; returns (result, messages). The
// weeks are those the tracks were read with (-1: none).
py::tuple drape(const py::list& ins, const py::list& gps, const tolvek::DrapeOptions& options,
                long ins_week, long gps_week) {
    tolvek::InsColumns ins_cols = ins_columns(ins);
    tolvek::GpsColumns gps_cols = gps_columns(gps);
    // columns_of fills only the size and the columns, so the weeks are set here; -1 means the week
    // is unknown.
    ins_cols.week = ins_week;
    gps_cols.week = gps_week;
    Collected messages;
    // The result lives on the heap so that py::cast takes it over through the unique_ptr without
    // copying its columns. Every array from draped(), differences() and quality() then points into
    // this one object.
    auto result = std::make_unique<tolvek::DrapeResult>();
    {
        // The check must be made while the GIL is still held. It is declared before the release
        // guard, so it outlives the drape. An interrupt unwinds through the guard, which takes the
        // GIL back before Python sees the exception.
        const tolvek::InterruptCheck check = python_signals();
        py::gil_scoped_release unlocked;
        *result = tolvek::drape(ins_cols, gps_cols, options, messages.sink());
    }
    // The messages become Python objects only here, once the GIL is held again.
    return py::make_tuple(py::cast(std::move(result)), messages.to_python());
}

// Each view gets self as its owner, so the numpy arrays keep the Result, and with it these
// columns, alive after the caller drops it. Calling this twice gives two views over the same
// memory.
py::dict draped(const py::object& self) {
    const auto& t = self.cast<const tolvek::DrapeResult&>().draped;
    py::dict d;
    d["time"] = view(t.time, self);
    d["lat"] = view(t.lat, self);
    d["lon"] = view(t.lon, self);
    d["height"] = view(t.height, self);
    d["a1"] = view(t.a1, self);
    d["a2"] = view(t.a2, self);
    d["a3"] = view(t.a3, self);
    return d;
}

py::dict differences(const py::object& self) {
    const auto& t = self.cast<const tolvek::DrapeResult&>().differences;
    py::dict d;
    d["time"] = view(t.time, self);
    d["north"] = view(t.north, self);
    d["east"] = view(t.east, self);
    d["up"] = view(t.up, self);
    d["raw_north"] = view(t.raw_north, self);
    d["raw_east"] = view(t.raw_east, self);
    d["raw_up"] = view(t.raw_up, self);
    // filled holds one byte per record; view_flags shows it as numpy bool.
    d["filled"] = view_flags(t.filled, self);
    return d;
}

py::dict quality(const py::object& self) {
    const auto& t = self.cast<const tolvek::DrapeResult&>().quality;
    py::dict d;
    d["time"] = view(t.time, self);
    d["gap"] = view(t.gap, self);
    d["north"] = view(t.north, self);
    d["east"] = view(t.east, self);
    d["up"] = view(t.up, self);
    return d;
}

// The dict is built anew on every call.
py::dict report(const tolvek::DrapeResult& result) {
    return report_dict(result.report);
}

// This runs with the GIL released and the same Ctrl-C check as the drape. The Result stays alive
// because the Python caller holds it.
void write(const tolvek::DrapeResult& result, const std::string& folder) {
    const tolvek::InterruptCheck check = python_signals();
    py::gil_scoped_release unlocked;
    tolvek::write_outputs(result, folder);
}

// Window and LeverArm fields are read-only from Python and set only through their constructors.
// DrapeOptions is default-constructed, and the package then sets its fields one by one.
void bind_options(py::module_& m) {
    py::class_<tolvek::Window>(m, "Window")
        .def(py::init([](double start, double end) {
            return tolvek::Window{start, end};
        }))
        .def_readonly("start", &tolvek::Window::start)
        .def_readonly("end", &tolvek::Window::end);
    py::class_<tolvek::LeverArm>(m, "LeverArm")
        .def(py::init([](double x, double y, double z) {
            return tolvek::LeverArm{x, y, z};
        }))
        .def_readonly("x", &tolvek::LeverArm::x)
        .def_readonly("y", &tolvek::LeverArm::y)
        .def_readonly("z", &tolvek::LeverArm::z);
    py::class_<tolvek::DrapeOptions>(m, "DrapeOptions")
        .def(py::init<>())
        .def_readwrite("window", &tolvek::DrapeOptions::window)
        .def_readwrite("tau", &tolvek::DrapeOptions::tau)
        .def_readwrite("tshift", &tolvek::DrapeOptions::tshift)
        .def_readwrite("tshift_auto", &tolvek::DrapeOptions::tshift_auto)
        .def_readwrite("margin", &tolvek::DrapeOptions::margin)
        .def_readwrite("alt_height", &tolvek::DrapeOptions::alt_height)
        .def_readwrite("max_difference", &tolvek::DrapeOptions::max_difference)
        .def_readwrite("lever_arm", &tolvek::DrapeOptions::lever_arm)
        .def_readwrite("tau_up", &tolvek::DrapeOptions::tau_up)
        .def_readwrite("keep_ins_height", &tolvek::DrapeOptions::keep_ins_height)
        .def_readwrite("quality", &tolvek::DrapeOptions::quality);
}

}  // namespace

void bind_drape(py::module_& m) {
    bind_options(m);
    // No constructor is bound, so Python gets a Result only from drape(). draped, differences and
    // quality take the Python object itself so that it can own their views.
    py::class_<tolvek::DrapeResult>(m, "Result")
        .def("draped", &draped)
        .def("differences", &differences)
        .def("quality", &quality)
        .def("report", &report)
        .def("write", &write);
    // From Python: drape(ins, gps, options, ins_week, gps_week) returns (Result, messages), with
    // the lists ordered as ins_names and gps_names.
    m.def("drape", &drape);
}

}  // namespace tolvek_python
