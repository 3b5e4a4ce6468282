#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>

#include "text/io_block.hpp"
#include "text/replaced_file.hpp"

namespace tolvek {

// A text output file of the run, written through a large block into a new
// file beside its final name, which takes the name only when the run has
// written it whole (see ReplacedFile). A run that fails, or is killed, leaves
// whatever the name held as it was, and an output holds only what one run
// wrote. An input of the run named like an output is thus read from its own
// file throughout, and replaced only by a complete output. Devices and pipes
// such as /dev/null are written directly, and neither locked nor replaced.
//
// A regular file is locked (an advisory lock, gone with the process) when it
// is opened, and created empty for that when it does not exist yet; a file
// locked by another run is left untouched and the run ends, since two runs
// writing one output would put one's lines in place of the other's.
class OutputFile {
  public:
    static constexpr std::size_t block_size = 1 << 20;

    explicit OutputFile(std::string name) : name_(std::move(name)) {}
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // `inputs` are the descriptors of the run's input files. Throws a
    // RunFailure (exit 12) when the file cannot be opened or locked, or no
    // file can be made beside it; the file is then left as it was.
    void open(std::initializer_list<int> inputs);
    // After open(): true when `other`'s name leads to this same regular file.
    bool is_also(const OutputFile& other) const;
    const std::string& name() const { return name_; }

    // Room for one record of at most `n` bytes (n <= block_size); commit() what was used.
    char* reserve(std::size_t n) {
        if (used_ + n > block_size) flush();
        return block_.get() + used_;
    }
    void commit(char* end) { used_ = static_cast<std::size_t>(end - block_.get()); }

    // Writes what is pending; throws when that fails.
    void flush();
    // Writes what is pending and puts the file in place of the old one.
    void finish();
    // Puts an empty file in place of the old one, except over an input of
    // the run, which is left as it was.
    void finish_empty();
    // Drops what was written; the old file stays. Never throws.
    void abandon() { file_.abandon(); }

  private:
    [[noreturn]] void fail(const char* what) const;

    std::string name_;
    ReplacedFile file_;
    bool input_ = false;  // the file of one of the run's inputs
    IoBlock block_;
    std::size_t used_ = 0;
};

// Opens the outputs of a run, which change together or not at all: when one
// cannot be opened or is being written by another run, or both names lead to
// one file, neither is changed. Throws as OutputFile::open().
void open_outputs(OutputFile& first, OutputFile& second, std::initializer_list<int> inputs);
// The same for any number of outputs: all or none, no two of them one file.
void open_outputs(std::span<OutputFile* const> outputs, std::initializer_list<int> inputs);

// Finishes both outputs: each is written whole before either is put in place.
void finish_outputs(OutputFile& first, OutputFile& second);
void finish_outputs(std::span<OutputFile* const> outputs);

}  // namespace tolvek
