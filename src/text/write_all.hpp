#pragma once

#include <cstddef>
#include <string_view>

namespace tolvek {

// Writes all `size` bytes to the descriptor `fd`, as many write calls as it
// takes; a call interrupted by a signal before it wrote anything is made
// again. False when a call fails, with errno saying why (EIO for a call that
// wrote nothing without an error); what went before may have been written.
bool write_all(int fd, const char* bytes, std::size_t size);

inline bool write_all(int fd, std::string_view text) {
    return write_all(fd, text.data(), text.size());
}

}  // namespace tolvek
