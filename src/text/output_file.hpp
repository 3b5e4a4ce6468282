#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

#include "text/io_block.hpp"

namespace tolvek {

// A text output file of the run, written from its start through a large
// block. It is opened without cutting it, so an input of the same name can
// still be read whole before it is rewritten; it is cut when writing starts,
// so a run killed while writing leaves only its own lines, and at the end it
// is cut to the length this run wrote, whether the run completed or failed.
// Devices such as /dev/null are written but never cut or locked.
//
// Two guards keep a failed run from destroying what is not its own:
// - a regular file is locked (an advisory lock, gone with the process) when it
//   is opened; a file locked by another run is left untouched and the run
//   ends, since two runs writing one file would interleave their lines;
// - a file that is also one of the run's inputs (the same file, under any
//   name) is cut only when this run writes its first block to it, so a run
//   that fails before then leaves its input exactly as it was.
class OutputFile {
  public:
    static constexpr std::size_t block_size = 1 << 20;

    explicit OutputFile(std::string name) : name_(std::move(name)) {}
    ~OutputFile() { abandon(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // `inputs` are the descriptors of the run's input files. Throws a
    // RunFailure (exit 12) when the file cannot be opened or another run
    // holds its lock; the file is then left as it was.
    void open(std::initializer_list<int> inputs);
    // True after open() found the file locked by another run.
    bool busy() const { return busy_; }
    // After open(): true when `other`'s name leads to this same regular file.
    bool is_also(const OutputFile& other) const;
    const std::string& name() const { return name_; }
    // Closes the file without changing it.
    void release();
    // After a failed open(): removes the old content by name where that is
    // possible (cut, else removed). An input of the run is left alone.
    void discard(std::initializer_list<int> inputs) const;
    // Drops the old content: called once all input has been read.
    void start();

    // Room for one record of at most `n` bytes (n <= block_size); commit() what was used.
    char* reserve(std::size_t n) {
        if (used_ + n > block_size) flush();
        return block_.get() + used_;
    }
    void commit(char* end) { used_ = static_cast<std::size_t>(end - block_.get()); }

    // Writes what is pending, cuts the file to the written length and closes it.
    void finish();
    // After a failure: cuts the file to the whole blocks that reached it and
    // closes it, without throwing. An input of the run that this run has not
    // begun to write is left as it was.
    void abandon();

  private:
    void flush();
    [[noreturn]] void fail(const char* what) const;
    void close_quietly();

    std::string name_;
    int fd_ = -1;
    bool regular_ = false;
    bool busy_ = false;
    bool keep_ = false;  // an input of the run, not yet cut: a failure leaves it as it is
    IoBlock block_;
    std::size_t used_ = 0;
    long long written_ = 0;  // bytes of whole blocks that reached the file
};

// Opens the outputs of a run, which change together or not at all: when one
// is being written by another run, or both names lead to one file, none is
// changed; when the second cannot be opened, its old content is discarded
// where possible, so that it is not left beside a first one that this run
// cuts. Throws as OutputFile::open().
void open_outputs(OutputFile& first, OutputFile& second, std::initializer_list<int> inputs);

}  // namespace tolvek
