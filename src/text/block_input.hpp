#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/io_block.hpp"

namespace tolvek {

class FreeReader;

// A text source read in large blocks from a file descriptor, for the
// free-form reader, which alone moves through it. The block holds up to
// capacity() characters of one value or line plus the two bytes of a CR LF
// after them, so a value of exactly capacity() characters is still seen
// whole with its end.
class BlockInput {
  public:
    // Readable bytes after the sentinel, for parsers that read whole 8-byte words.
    static constexpr std::size_t word_slack = 8;

    // capacity: [1, ...) characters, the longest value or line the reader takes.
    BlockInput(int fd, std::string name, std::size_t capacity);
    BlockInput(const BlockInput&) = delete;
    BlockInput& operator=(const BlockInput&) = delete;

    // Bytes already taken from the descriptor (the first block of a pipe,
    // looked at to tell its format), read before anything else. Only before
    // the first read, and at most capacity() bytes.
    void preload(std::string_view bytes);

    // From now on every byte taken from the descriptor, and those preloaded
    // and not yet read, are also written to `fd`: a copy of what the reader
    // saw, for a pipe that cannot be read again. A failing write ends the run.
    void copy_to(int fd);

    std::size_t capacity() const { return capacity_; }
    const std::string& name() const { return name_; }

  private:
    friend class FreeReader;

    // Room for a longest value and a CR LF after it.
    static constexpr std::size_t end_room = 2;

    // The unread bytes of the current block are [pos_, end_) of data(); a NUL
    // sentinel always follows them, so scanning loops can stop at the end
    // without a bounds check, and word_slack readable bytes follow that.
    const char* data() const { return buf_.get(); }
    // Reads more bytes, first moving the unread bytes [pos_, end_) to the front.
    // Returns false at end of file or when the block is full of unread bytes.
    bool fill();
    // Writes the sentinel and zeroes the slack after the unread bytes.
    void seal();
    bool full() const { return pos_ == 0 && end_ == room_; }
    void copy(const char* data, std::size_t size) const;

    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    int fd_;
    std::string name_;
    std::size_t capacity_;
    std::size_t room_;  // capacity_ + end_room bytes of data
    IoBlock buf_;
    bool at_eof_ = false;
    int copy_fd_ = -1;
};

}  // namespace tolvek
