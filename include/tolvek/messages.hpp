#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tolvek/export.hpp"

namespace tolvek {

// What a message of the library is.
enum class MessageKind {
    progress,  // a line of the run's report, as the program prints it on standard output
    warning,   // input that was probably misread; the run goes on unchanged
    note,      // what the library did on its own (the window it took, a format's summary)
};

// Receives every message of a call, in order. The text is one line without
// its line end, valid only during the call. An empty function drops them.
using Messages = std::function<void(MessageKind kind, std::string_view text)>;

// What kind of failure an Error is.
enum class ErrorKind {
    usage,         // an option or parameter out of its range, or options that contradict each other
    missing_file,  // an input file missing, a directory, or no name
    format,        // the file's content contradicts an option, or no format fits
    bad_value,     // a value that cannot be read, or no usable record
    implausible,   // tracks that cannot give a sound result: no time in common, values out of
                   // range, differences too large
    capacity,      // more than one run's grid takes
    io,            // a file cannot be opened, read or written; out of memory
};

// A failure of a library call: what() is the line the programs print after
// their name, kind() what kind of failure it is.
class TOLVEK_API Error : public std::runtime_error {
  public:
    Error(ErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    ErrorKind kind() const { return kind_; }

  private:
    ErrorKind kind_;
};

// The kind's name as written above: "usage", "missing_file", ...
TOLVEK_API const char* kind_name(ErrorKind kind);

}  // namespace tolvek
