#include "interrupt.hpp"

#include <Python.h>
#include <pythread.h>

#include <chrono>

namespace tolvek_python {

namespace {

using Clock = std::chrono::steady_clock;

// Taking the GIL may wait for another thread's turn to end: the handlers are
// asked at most this often, which is still prompt for a person.
constexpr Clock::duration between_checks = std::chrono::milliseconds(20);

bool on_main_thread() {
    const py::object main = py::module_::import("threading").attr("main_thread")();
    return main.attr("ident").cast<unsigned long>() == PyThread_get_thread_ident();
}

}  // namespace

tolvek::InterruptCheck python_signals() {
    if (!on_main_thread()) return tolvek::InterruptCheck(std::function<void()>());
    return tolvek::InterruptCheck([last = Clock::now()]() mutable {
        const Clock::time_point now = Clock::now();
        if (now - last < between_checks) return;
        last = now;
        py::gil_scoped_acquire locked;
        if (PyErr_CheckSignals() != 0) throw py::error_already_set();
    });
}

}  // namespace tolvek_python
