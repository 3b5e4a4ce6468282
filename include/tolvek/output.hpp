#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "tolvek/export.hpp"

namespace tolvek {

// Writing the files and streams of a program as tolvek writes its own.

// Writes all `size` bytes to the descriptor `fd`, as many write calls as it
// takes; a call interrupted by a signal before it wrote anything is made
// again. False when a call fails, with errno saying why (EIO for a call that
// wrote nothing without an error); what went before may have been written.
TOLVEK_API bool write_all(int fd, const char* bytes, std::size_t size);
inline bool write_all(int fd, std::string_view text) {
    return write_all(fd, text.data(), text.size());
}

// Writes `text` to the file `path`, "-" for standard output. A file is written
// beside its final name and takes the name only when it is complete, so a
// failure or a signal (held off from the first byte until the file is in
// place) leaves whatever the name held; a device or a pipe is written
// directly. Throws Error (exit_file) with the system's reason.
TOLVEK_API void write_file(const std::string& path, std::string_view text);

// A large output written in blocks into a new file beside its final name,
// which takes the name only when finish() has written it whole: a failure or
// a kill leaves whatever the name held. A device or a pipe is written
// directly. Every call that fails throws Error (exit_file) with the system's
// reason.
class TOLVEK_API OutputStream {
  public:
    static constexpr std::size_t block_size = 1 << 20;  // bytes

    explicit OutputStream(const std::string& path);  // opens it
    ~OutputStream();                                 // an output not finished is dropped
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    // Room for the next `n` bytes (n <= block_size); commit() the end of what
    // was used of it.
    char* reserve(std::size_t n);
    void commit(char* end);
    // Writes what is pending.
    void flush();
    // Writes what is pending and puts the file in place.
    void finish();

  private:
    struct File;
    std::unique_ptr<File> file_;
};

// For programs; the library itself never changes signal handling. Makes
// every signal that ends a process first remove the temporary files of
// outputs not yet in place (and what remove_on_signal() names), and lets a
// write beyond the file-size limit fail (exit_file) instead of killing the
// program.
TOLVEK_API void guard_signals();

// A directory (or file) `path` that a signal ending the program is to remove,
// if it is still the one it is now and empty by then (a directory made for
// outputs that are not in place yet). Returns a handle for
// release_on_signal(), or -1 when it cannot be registered (it is then left).
TOLVEK_API int remove_on_signal(const std::string& path);
// The path no longer needs removing; -1 is ignored.
TOLVEK_API void release_on_signal(int handle);

// Text from a file or a name as a message may show it: printable ASCII kept,
// every control or non-ASCII byte written as \xNN, so nothing read can reach
// the terminal as an escape sequence.
TOLVEK_API std::string shown(std::string_view text);

}  // namespace tolvek
