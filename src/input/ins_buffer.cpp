/*
 * Implements the out-of-line parts of RecordBuffer. open() makes an anonymous file in the
 * temporary directory and one block of block_records records. append() fills that block, and
 * flush() writes it to the file whenever it is full. rewind() writes what is left and seeks to the
 * start, after which next() reads the file back one block at a time through refill(). The same
 * block and the same used_ count serve both directions, so all appends must come before rewind().
 */
#include "input/ins_buffer.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "text/failure.hpp"
#include "text/interrupt.hpp"
#include "text/shown.hpp"
#include "tolvek/output.hpp"

namespace tolvek {

template <class Record>
void RecordBuffer<Record>::fail(const char* what) const {
    // strerror(errno) reports the failure of the call just made, so fail() must come straight
    // after it, before anything else can set errno.
    throw RunFailure{exit_file, std::string("cannot ") + what + " " + what_ + " in \"" +
                                    shown(dir_) + "\": " + std::strerror(errno)};
}

template <class Record>
void RecordBuffer<Record>::open() {
    dir_ = temp_dir();
    file_ = FileHandle(anonymous_file(dir_));
    if (file_.get() < 0) fail("create");
    storage_ = take_block(block_records * sizeof(Record));
    // The cast below treats the block's storage as Record objects, so Record may need no more
    // alignment than the default for new.
    static_assert(alignof(Record) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    block_ = reinterpret_cast<Record*>(storage_.get());
    // The records begin their lives in the block; being trivial, nothing is written.
    std::uninitialized_default_construct_n(block_, block_records);
}

template <class Record>
void RecordBuffer<Record>::flush() {
    check_interrupt();
    const char* bytes = reinterpret_cast<const char*>(block_);
    if (!write_all(file_.get(), bytes, used_ * sizeof(Record))) fail("write");
    used_ = 0;
}

template <class Record>
void RecordBuffer<Record>::rewind() {
    flush();
    // flush() has already set used_ to 0, and read_pos_ becomes 0 here, so the first next() finds
    // them equal and calls refill().
    if (::lseek(file_.get(), 0, SEEK_SET) != 0) fail("rewind");
    read_pos_ = 0;
}

template <class Record>
bool RecordBuffer<Record>::refill() {
    check_interrupt();
    char* bytes = reinterpret_cast<char*>(block_);
    std::size_t size = 0;
    const std::size_t room = block_records * sizeof(Record);
    // A read may return fewer bytes than asked, so the loop goes on until the block is full or the
    // file ends; a read cut short by a signal is tried again.
    while (size < room) {
        ssize_t n = ::read(file_.get(), bytes + size, room - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail("read");
        if (n == 0) break;
        size += static_cast<std::size_t>(n);
    }
    // Division counts whole records only; read_pos_ restarts at the block's first record.
    used_ = size / sizeof(Record);
    read_pos_ = 0;
    return used_ > 0;
}

// The member definitions live only in this file, so both record types are instantiated here.
template class RecordBuffer<Insrec>;
template class RecordBuffer<InsValues>;

}  // namespace tolvek
