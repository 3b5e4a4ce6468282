#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "formats/tally.hpp"
#include "text/block_input.hpp"
#include "text/files.hpp"
#include "text/free_reader.hpp"
#include "text/io_block.hpp"

namespace tolvek::formats {

// The input file, or standard input for "-". Text is read through the core's
// block input and free-form reader; the first bytes can be looked at before,
// to tell its format.
class Input {
  public:
    static constexpr std::size_t block_size = 1 << 20;

    // The file `name` ("-": standard input), said in messages as its `role`
    // and its name (e.g. input file "g.pos"). Throws a RunFailure as
    // open_input() does.
    explicit Input(const std::string& name, const std::string& role = "input file");
    // An input already open; `name` says it in messages (e.g. GPS file "g.pos").
    Input(tolvek::FileHandle file, std::string name);
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The first bytes of the input (up to 64 KiB). Those of a pipe are taken
    // from it and given again to whichever reader reads the input.
    std::string_view head();
    // True when head() holds the whole input.
    bool head_is_whole() { return head().size() < head_size; }
    static constexpr std::size_t head_size = 1 << 16;
    // Bytes of the head taken from a pipe that no record source has read yet;
    // the source takes them once.
    std::string_view take_pending() { return std::exchange(pending_, {}); }
    tolvek::BlockInput& block() { return block_; }
    int fd() const { return file_.get(); }
    const std::string& name() const { return block_.name(); }

  private:
    tolvek::FileHandle file_;
    tolvek::BlockInput block_;
    std::string head_;
    std::string_view pending_;
    bool head_read_ = false;
};

// For the library's public readers of a file: the input `name` said as its
// `role`, failing with a tolvek::Error as Input() fails with a RunFailure.
Input open_reading(const std::string& role, const std::string& name);

// The next line of `reader` into `out`, without its line end and cut to
// out.size() characters; false at the end of the input. Throws a
// tolvek::Error (exit 4) on a line longer than the block.
bool next_line(tolvek::FreeReader& reader, std::span<char> out, std::string_view& line);

// The lines of a text input, without their line ends, taken where they lie
// in the input's block (no copy). A UTF-8 byte-order mark before the first
// line is not part of it. A line longer than the block (1 MiB) ends the run
// with a message naming it (exit 12).
class LineSource {
  public:
    explicit LineSource(Input& in) : reader_(in.block()), name_(in.name()) {}

    // The next line; false at the end of the input. The view stays valid
    // until the next call.
    bool next(std::string_view& line);
    // Number of the line last returned, 1-based.
    long line_number() const { return line_; }
    const std::string& name() const { return name_; }

  private:
    tolvek::FreeReader reader_;
    std::string name_;
    long line_ = 0;
};

// Fixed-size binary records of an input, read in large blocks.
class RecordSource {
  public:
    RecordSource(Input& in, std::size_t size);

    // The bytes of the next record; nullptr at the end of the input.
    const char* next();
    long record_number() const { return record_; }
    // Bytes left over at the end of the input that make no whole record.
    std::size_t tail_bytes() const { return end_ - pos_; }

  private:
    Input& in_;
    std::size_t size_;
    tolvek::IoBlock block_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    long record_ = 0;
};

}  // namespace tolvek::formats
