#include "text/output_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/failure.hpp"
#include "text/shown.hpp"

namespace tolvek {
namespace {

// Links count: one file is one device and inode, under any name.
bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when `st` is the file behind one of `inputs`.
bool is_one_of(const struct stat& st, std::initializer_list<int> inputs) {
    for (int fd : inputs) {
        struct stat in;
        if (fd >= 0 && ::fstat(fd, &in) == 0 && same_file(in, st)) return true;
    }
    return false;
}

}  // namespace

void OutputFile::fail(const char* what) const {
    throw RunFailure{exit_file, std::string("cannot ") + what + " output file \"" + shown(name_) +
                                    "\": " + std::strerror(errno)};
}

void OutputFile::open(std::initializer_list<int> inputs) {
    fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) fail("open");
    struct stat st;
    regular_ = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
    if (regular_ && ::flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close_quietly();
        busy_ = true;
        throw RunFailure{exit_file, "another run is writing output file \"" + shown(name_) +
                                        "\"; it was left unchanged"};
    }
    keep_ = regular_ && is_one_of(st, inputs);
    block_ = take_block(block_size);
}

bool OutputFile::is_also(const OutputFile& other) const {
    struct stat mine, theirs;
    return regular_ && ::fstat(fd_, &mine) == 0 && ::stat(other.name_.c_str(), &theirs) == 0 &&
           same_file(mine, theirs);
}

void OutputFile::release() {
    close_quietly();
}

void OutputFile::discard(std::initializer_list<int> inputs) const {
    struct stat st;
    if (::stat(name_.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || is_one_of(st, inputs)) return;
    if (::truncate(name_.c_str(), 0) != 0) (void)::unlink(name_.c_str());
}

// An empty file is left alone: on some file systems cutting a file to nothing
// marks it as replaced, and closing it then forces it out to disk at once.
void OutputFile::start() {
    struct stat st;
    if (!regular_ || keep_ || (::fstat(fd_, &st) == 0 && st.st_size == 0)) return;
    if (::ftruncate(fd_, 0) != 0) fail("cut");
}

void OutputFile::flush() {
    if (used_ == 0) return;
    if (keep_) {
        // An input of this run, read whole by now: from here on it is an output.
        if (::ftruncate(fd_, 0) != 0) fail("cut");
        keep_ = false;
    }
    std::size_t done = 0;
    while (done < used_) {
        ssize_t n = ::write(fd_, block_.get() + done, used_ - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            fail("write");
        }
        done += static_cast<std::size_t>(n);
    }
    written_ += static_cast<long long>(used_);
    used_ = 0;
}

void OutputFile::finish() {
    if (fd_ < 0) return;
    flush();
    if (regular_ && ::ftruncate(fd_, written_) != 0) fail("cut");
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) fail("close");
}

void OutputFile::abandon() {
    if (fd_ < 0) return;
    // What this run did write stays, up to its last whole block; nothing of an
    // older, longer file does.
    if (regular_ && !keep_) (void)::ftruncate(fd_, written_);
    close_quietly();
}

void OutputFile::close_quietly() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void open_outputs(OutputFile& first, OutputFile& second, std::initializer_list<int> inputs) {
    first.open(inputs);
    // Its lock would hold the second name off as if another run held it, and
    // the two outputs' lines would land in one file.
    if (first.is_also(second)) {
        first.release();
        throw RunFailure{exit_file, "output files \"" + shown(first.name()) + "\" and \"" +
                                        shown(second.name()) +
                                        "\" are one file (a link); both were left unchanged"};
    }
    try {
        second.open(inputs);
    } catch (const RunFailure&) {
        if (second.busy()) {
            first.release();
        } else {
            second.discard(inputs);
        }
        throw;
    }
}

}  // namespace tolvek
