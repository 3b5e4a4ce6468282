// read_gps and read_ins: the reading options as a class whose fields the
// package sets from keyword arguments, and the track's columns handed to
// numpy without copying.
#include <pybind11/stl.h>

#include "arrays.hpp"
#include "binding.hpp"
#include "interrupt.hpp"
#include "messages.hpp"
#include "tolvek/read.hpp"

namespace tolvek_python {

namespace {

// The track is taken as an rvalue so that each vector's storage moves into an array numpy owns,
// with no copy; the track is left moved from. Unlike drape's views, these arrays are writable
// because each one owns its memory.
py::dict columns(tolvek::GpsTrack&& t) {
    py::dict d;
    d["time"] = adopt(std::move(t.time));
    d["lat"] = adopt(std::move(t.lat));
    d["lon"] = adopt(std::move(t.lon));
    d["height"] = adopt(std::move(t.height));
    return d;
}

// Same as the GPS overload, for the eight INS columns under the names ins_names uses.
py::dict columns(tolvek::InsTrack&& t) {
    py::dict d;
    d["time"] = adopt(std::move(t.time));
    d["lat"] = adopt(std::move(t.lat));
    d["lon"] = adopt(std::move(t.lon));
    d["height"] = adopt(std::move(t.height));
    d["a1"] = adopt(std::move(t.a1));
    d["a2"] = adopt(std::move(t.a2));
    d["a3"] = adopt(std::move(t.a3));
    d["alt"] = adopt(std::move(t.alt));
    return d;
}

// Reads with the GIL released; returns (columns, messages, GPS week or -1).
template <class Track>
py::tuple read_track(Track (*read)(const std::string&, const tolvek::ReadOptions&,
                                   const tolvek::Messages&),
                     const std::string& path, const tolvek::ReadOptions& options) {
    // As in drape, messages are only appended while the GIL is released and are converted after it
    // is taken back.
    Collected messages;
    Track track;
    {
        const tolvek::InterruptCheck check = python_signals();
        py::gil_scoped_release unlocked;
        // read is read_gps or read_ins, fixed by the lambdas in bind_read. A thrown Error leaves
        // through the release guard, which retakes the GIL, and the translator in errors.cpp
        // raises it as the package's exception.
        track = read(path, options, messages.sink());
    }
    // The week is saved first because make_tuple's arguments are evaluated in no set order and
    // columns() takes the track as moved from.
    const long week = track.week;
    return py::make_tuple(columns(std::move(track)), messages.to_python(), week);
}

// Two Python names differ from the enumerators: "ins" is Format::ins_plain and "float" is
// Quality::float_ambiguity. The rest match.
void bind_enums(py::module_& m) {
    py::enum_<tolvek::Format>(m, "Format")
        .value("detect", tolvek::Format::detect)
        .value("solution", tolvek::Format::solution)
        .value("nmea", tolvek::Format::nmea)
        .value("plain", tolvek::Format::plain)
        .value("numbered", tolvek::Format::numbered)
        .value("table", tolvek::Format::table)
        .value("ins", tolvek::Format::ins_plain)
        .value("sbet", tolvek::Format::sbet)
        .value("draped", tolvek::Format::draped)
        .value("gpx", tolvek::Format::gpx);
    py::enum_<tolvek::Quality>(m, "Quality")
        .value("fix", tolvek::Quality::fix)
        .value("float", tolvek::Quality::float_ambiguity)
        .value("sbas", tolvek::Quality::sbas)
        .value("dgps", tolvek::Quality::dgps)
        .value("single", tolvek::Quality::single)
        .value("ppp", tolvek::Quality::ppp);
    py::enum_<tolvek::NmeaHeight>(m, "NmeaHeight")
        .value("ellipsoid", tolvek::NmeaHeight::ellipsoid)
        .value("msl", tolvek::NmeaHeight::msl);
}

// Date is built only through its constructor, and its fields are read-only. The ReadOptions field
// named "format" in Python is ReadOptions::from.
void bind_options(py::module_& m) {
    py::class_<tolvek::Date>(m, "Date")
        .def(py::init([](int year, int month, int day) {
            return tolvek::Date{year, month, day};
        }))
        .def_readonly("year", &tolvek::Date::year)
        .def_readonly("month", &tolvek::Date::month)
        .def_readonly("day", &tolvek::Date::day);
    py::class_<tolvek::ReadOptions>(m, "ReadOptions")
        .def(py::init<>())
        .def_readwrite("format", &tolvek::ReadOptions::from)
        .def_readwrite("columns", &tolvek::ReadOptions::columns)
        .def_readwrite("utc", &tolvek::ReadOptions::utc)
        .def_readwrite("date", &tolvek::ReadOptions::date)
        .def_readwrite("height", &tolvek::ReadOptions::height)
        .def_readwrite("leap_seconds", &tolvek::ReadOptions::leap_seconds)
        .def_readwrite("resample", &tolvek::ReadOptions::resample)
        .def_readwrite("max_gap", &tolvek::ReadOptions::max_gap)
        .def_readwrite("min_quality", &tolvek::ReadOptions::min_quality)
        .def_readwrite("max_sd", &tolvek::ReadOptions::max_sd)
        .def_readwrite("day", &tolvek::ReadOptions::day);
}

}  // namespace

void bind_read(py::module_& m) {
    bind_enums(m);
    bind_options(m);
    // From Python: read_gps(path, options) and read_ins(path, options) each return (columns dict,
    // messages, week or -1).
    m.def("read_gps", [](const std::string& path, const tolvek::ReadOptions& options) {
        return read_track<tolvek::GpsTrack>(&tolvek::read_gps, path, options);
    });
    m.def("read_ins", [](const std::string& path, const tolvek::ReadOptions& options) {
        return read_track<tolvek::InsTrack>(&tolvek::read_ins, path, options);
    });
}

}  // namespace tolvek_python
