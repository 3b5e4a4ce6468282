/*
 * Holds one growing block of a descriptor's bytes, which FreeReader scans directly. fill()
 * compacts the unread bytes, reads more, and seals them with a NUL. An optional copy of every byte
 * taken goes to a second descriptor.
 */
#include "text/block_input.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/failure.hpp"
#include "text/interrupt.hpp"
#include "tolvek/output.hpp"

namespace tolvek {

// The block is room_ bytes of data, one sentinel byte and word_slack bytes. For example, capacity
// 100 gives room_ 102 and 111 bytes in all.
BlockInput::BlockInput(int fd, std::string name, std::size_t capacity)
    : fd_(fd),
      name_(std::move(name)),
      capacity_(capacity),
      room_(capacity + end_room),
      buf_(take_block(room_ + 1 + word_slack)) {
    seal();
}

// Only the sentinel and the slack after the data need defined bytes; the rest
// of the block is left uncleared, so a short input touches only what it uses.
void BlockInput::seal() {
    std::memset(buf_.get() + end_, 0, 1 + word_slack);
}

void BlockInput::preload(std::string_view bytes) {
    // Bytes are copied to offset 0 and pos_ is reset, so this call is only valid before any read,
    // with at most capacity() bytes.
    bytes.copy(buf_.get(), bytes.size());
    pos_ = 0;
    end_ = bytes.size();
    seal();
}

void BlockInput::copy_to(int fd) {
    copy_fd_ = fd;
    // Preloaded bytes not yet read are copied at once. fill() copies each later read as it
    // arrives.
    copy(buf_.get() + pos_, end_ - pos_);
}

void BlockInput::copy(const char* data, std::size_t size) const {
    if (copy_fd_ < 0) return;
    if (!write_all(copy_fd_, data, size))
        throw RunFailure{exit_file, "cannot copy " + name_ + ": " + std::strerror(errno)};
}

bool BlockInput::fill() {
    // A full block returns false just as end of file does, so the reader can tell a value longer
    // than capacity() only by checking full().
    if (at_eof_ || full()) return false;
    check_interrupt();
    if (pos_ > 0) {
        std::memmove(buf_.get(), buf_.get() + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
    }
    for (;;) {
        // Reads stop at room_, so the sentinel and slack bytes after the data are never
        // overwritten.
        ssize_t got = ::read(fd_, buf_.get() + end_, room_ - end_);
        if (got > 0) {
            copy(buf_.get() + end_, static_cast<std::size_t>(got));
            end_ += static_cast<std::size_t>(got);
            seal();
            return true;
        }
        if (got == 0) {
            at_eof_ = true;
            seal();
            return false;
        }
        // A read cut short by a signal is retried. Any other error ends the run.
        if (errno != EINTR)
            throw RunFailure{exit_file, "cannot read " + name_ + ": " + std::strerror(errno)};
    }
}

}  // namespace tolvek
