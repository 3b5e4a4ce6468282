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

// Exit codes of the programs; an Error carries the one its failure gives.
inline constexpr int exit_ok = 0;
inline constexpr int exit_usage = 2;          // a mistake in the options; nothing was touched
inline constexpr int exit_contradiction = 3;  // an option contradicts the file, or no format fits
inline constexpr int exit_bad_value = 4;      // a value that cannot be read, or no usable record
inline constexpr int exit_implausible = 5;    // tracks that cannot give a sound result (no common
                                              // time, values out of range, differences too large)
inline constexpr int exit_missing = 8;        // an input file missing, a directory, or no name
inline constexpr int exit_file = 12;          // a file cannot be opened, read or written
inline constexpr int exit_capacity = 16;      // the window holds more grid points than a run takes

// A failure of a library call: what() is the line the programs print after
// their name, code() the exit code they end with.
class TOLVEK_API Error : public std::runtime_error {
  public:
    Error(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }

  private:
    int code_;
};

}  // namespace tolvek
