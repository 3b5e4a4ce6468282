/*
 * Calls write again from where the last call stopped until every byte is out.
 */
#include <unistd.h>

#include <cerrno>

#include "tolvek/output.hpp"

namespace tolvek {

bool write_all(int fd, const char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write returning 0 sets no errno, so EIO gives the caller a cause to report.
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace tolvek
