#pragma once

#include <cstddef>
#include <string>

#include "input/values.hpp"
#include "text/files.hpp"
#include "text/io_block.hpp"

namespace tolvek {

// One INS record of the window, as the draped output needs it back.
struct Insrec {
    double time;  // decimal hours, on the scale of t0 and t1
    double lat;   // latitude, degrees
    double lon;   // longitude, degrees
    double h;     // height, metres: the 4th value of the record, or the 8th when insalth is set
    double a1;    // passed through unchanged, in the file's unit
    double a2;    // passed through unchanged, in the file's unit
    double a3;    // passed through unchanged, in the file's unit
};

// Records kept in an anonymous temporary file so that memory stays small
// however long the flight; it vanishes with the process, even when the run is
// killed. Records go through a large block both ways. `Record` is trivial.
template <class Record>
class RecordBuffer {
  public:
    static constexpr std::size_t block_records = (1 << 20) / sizeof(Record);

    // `what` names the buffer in messages, e.g. "the INS buffer".
    explicit RecordBuffer(const char* what = "the INS buffer") : what_(what) {}

    void open();
    void append(const Record& r) {
        if (used_ == block_records) flush();
        block_[used_++] = r;
    }
    // Writes what is pending and goes back to the first record.
    void rewind();
    // The next record after rewind(); false after the last.
    bool next(Record& r) {
        if (used_ == read_pos_ && !refill()) return false;
        r = block_[read_pos_++];
        return true;
    }

  private:
    void flush();
    bool refill();
    [[noreturn]] void fail(const char* what) const;

    const char* what_;
    std::string dir_;
    FileHandle file_;
    IoBlock storage_;
    Record* block_ = nullptr;  // block_records records in storage_
    std::size_t used_ = 0;
    std::size_t read_pos_ = 0;
};

// The INS records of the window, between the INS pass and the draped output.
using InsBuffer = RecordBuffer<Insrec>;
// The INS records of a file in another format, as converted, between the
// reading that finds the window and the INS pass.
using InsSpool = RecordBuffer<InsValues>;

}  // namespace tolvek
