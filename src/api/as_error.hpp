#pragma once

#include <new>

#include "text/failure.hpp"
#include "tolvek/messages.hpp"

namespace tolvek {

// The one way from the library's internal failures to its public Error:
// runs `body` and turns a RunFailure, or memory that ran out, into an Error.
template <class Body>
auto as_error(Body&& body) {
    try {
        return body();
    } catch (const RunFailure& f) {
        throw Error(f.code, f.message);
    } catch (const std::bad_alloc&) {
        throw Error(exit_file, "out of memory");
    }
}

}  // namespace tolvek
