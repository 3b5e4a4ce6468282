#pragma once

// Ctrl-C during a library call: the call runs with the GIL released, so
// Python only sees a signal when the library asks.
#include "binding.hpp"
#include "tolvek/interrupt.hpp"

namespace tolvek_python {

// A check for the library's long loops that runs Python's signal handlers
// and ends the call with the exception one raises (KeyboardInterrupt for
// Ctrl-C). Made with the GIL held, on the thread of the call; only Python's
// main thread receives signals, so on any other the check does nothing.
tolvek::InterruptCheck python_signals();

}  // namespace tolvek_python
