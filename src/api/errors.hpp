#pragma once

#include <new>

#include "text/failure.hpp"
#include "tolvek/messages.hpp"

namespace tolvek {

// The one way from the library's internal failures to its public Error:
// runs `body` and turns a RunFailure, or memory that ran out, into an Error.
template <class Body>
auto with_errors(Body&& body) {
    try {
        return body();
    } catch (const RunFailure& f) {
        throw as_error(f);
    } catch (const std::bad_alloc&) {
        throw Error(ErrorKind::io, "out of memory");
    }
}

}  // namespace tolvek
