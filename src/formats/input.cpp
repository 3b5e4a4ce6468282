/*
 * Opens the input, either a named file or a duplicate of standard input, and gives its descriptor
 * to a block input for text and, through fd(), to RecordSource for binary records. head() looks at
 * the first bytes to tell the format. A regular file is read with pread, leaving its offset alone.
 * Bytes taken from a pipe are given back by preloading them into the block input and keeping them
 * pending for a RecordSource, so head() must run before either reader starts.
 */
#include "formats/input.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "formats/exit_codes.hpp"
#include "text/interrupt.hpp"
#include "tolvek/messages.hpp"

namespace tolvek::formats {

namespace {

tolvek::FileHandle open_named(const std::string& role, const std::string& name) {
    // A duplicate, so the handle owns a descriptor of its own rather than standard input's.
    if (name == "-") return tolvek::FileHandle(::dup(STDIN_FILENO));
    return tolvek::open_input(role, name);
}

std::string described(const std::string& role, const std::string& name) {
    return name == "-" ? std::string("standard input") : tolvek::describe(role, name);
}

[[noreturn]] void read_failure(const std::string& name) {
    // errno is read here, so this must be called straight after the failing read.
    throw RunFailure{exit_file, "cannot read " + name + ": " + std::strerror(errno)};
}

}  // namespace

// file_ is declared before block_, so it is already open when block_ is given its descriptor.
Input::Input(const std::string& name, const std::string& role)
    : file_(open_named(role, name)), block_(file_.get(), described(role, name), block_size) {}

Input::Input(tolvek::FileHandle file, std::string name)
    : file_(std::move(file)), block_(file_.get(), std::move(name), block_size) {}

Input open_reading(const std::string& role, const std::string& name) {
    return with_errors([&] { return Input(name, role); });
}

bool next_line(tolvek::FreeReader& reader, std::span<char> out, std::string_view& line) {
    std::size_t length = 0;
    switch (reader.read_line(out, length)) {
        case tolvek::ReadStatus::end_of_file:
            return false;
        case tolvek::ReadStatus::bad_value:
            throw Error(ErrorKind::bad_value, reader.bad_message());
        case tolvek::ReadStatus::complete:
            break;
    }
    // The view never runs past out: a length of 300 with a 256-byte out gives 256 characters.
    line = std::string_view(out.data(), std::min(length, out.size()));
    return true;
}

std::string_view Input::head() {
    if (head_read_) return head_;
    head_read_ = true;
    struct stat st;
    const bool regular = ::fstat(fd(), &st) == 0 && S_ISREG(st.st_mode);
    head_.resize(head_size);
    std::size_t got = 0;
    while (got < head_size) {
        // A regular file is looked at in place; a pipe gives its bytes once.
        const ssize_t n =
            regular ? ::pread(fd(), head_.data() + got, head_size - got, static_cast<off_t>(got))
                    : ::read(fd(), head_.data() + got, head_size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) read_failure(name());
        // End of input before head_size bytes leaves head_ short, which head_is_whole() takes to
        // mean the whole input.
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    head_.resize(got);
    if (!regular) {
        block_.preload(head_);
        pending_ = head_;
    }
    return head_;
}

bool LineSource::next(std::string_view& line) {
    const tolvek::ReadStatus s = reader_.view_line(line);
    if (s == tolvek::ReadStatus::end_of_file) return false;
    // A line too long to read, as in tolvek's own layouts: bad input.
    if (s == tolvek::ReadStatus::bad_value)
        throw RunFailure{tolvek::exit_bad_value, reader_.bad_message()};
    if (++line_ == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    return true;
}

RecordSource::RecordSource(Input& in, std::size_t size)
    : in_(in), size_(size), block_(tolvek::take_block(Input::block_size)) {}

const char* RecordSource::next() {
    if (const std::string_view pending = in_.take_pending(); !pending.empty()) {
        pending.copy(block_.get(), pending.size());
        end_ = pending.size();
    }
    // Fewer than a record's bytes are left. For example, with 24-byte records and 16 bytes left at
    // the block's end, those 16 move to the front and the reads fill from byte 16 on.
    if (end_ - pos_ < size_) {
        std::memmove(block_.get(), block_.get() + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
        check_interrupt();
        while (end_ < size_) {
            const ssize_t n = ::read(in_.fd(), block_.get() + end_, Input::block_size - end_);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) read_failure(in_.name());
            // Bytes short of a record stay in [pos_, end_) for tail_bytes().
            if (n == 0) return nullptr;
            end_ += static_cast<std::size_t>(n);
        }
    }
    const char* record = block_.get() + pos_;
    pos_ += size_;
    ++record_;
    return record;
}

}  // namespace tolvek::formats
