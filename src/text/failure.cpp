/*
 * Maps internal exit codes to the public ErrorKind and kinds to their names. Codes without a case
 * of their own, such as exit_file, fall to io.
 */
#include "text/failure.hpp"

namespace tolvek {

ErrorKind error_kind(int code) {
    switch (code) {
        case exit_usage:
            return ErrorKind::usage;
        case exit_contradiction:
            return ErrorKind::format;
        case exit_bad_value:
            return ErrorKind::bad_value;
        case exit_implausible:
            return ErrorKind::implausible;
        case exit_missing:
            return ErrorKind::missing_file;
        case exit_capacity:
            return ErrorKind::capacity;
        default:
            return ErrorKind::io;
    }
}

Error as_error(const RunFailure& f) {
    // Only the kind and message reach the Error. The failure's warnings and parameter are not
    // passed on.
    return Error(error_kind(f.code), f.message);
}

const char* kind_name(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::usage:
            return "usage";
        case ErrorKind::missing_file:
            return "missing_file";
        case ErrorKind::format:
            return "format";
        case ErrorKind::bad_value:
            return "bad_value";
        case ErrorKind::implausible:
            return "implausible";
        case ErrorKind::capacity:
            return "capacity";
        case ErrorKind::io:
            // io breaks out to the shared return, so a kind outside the cases also names "io".
            break;
    }
    return "io";
}

}  // namespace tolvek
