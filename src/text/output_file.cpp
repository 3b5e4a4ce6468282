#include "text/output_file.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/failure.hpp"
#include "text/shown.hpp"
#include "tolvek/output.hpp"

namespace tolvek {

void OutputFile::fail(const char* what) const {
    throw RunFailure{exit_file, std::string("cannot ") + what + " output file \"" + shown(name_) +
                                    "\": " + std::strerror(errno)};
}

void OutputFile::open(std::initializer_list<int> inputs) {
    if (!file_.open(name_, true)) {
        if (file_.busy())
            throw RunFailure{exit_file, "another run is writing output file \"" + shown(name_) +
                                            "\"; it was left unchanged"};
        fail(file_.what());
    }
    for (int fd : inputs) input_ = input_ || file_.is_file_of(fd);
    block_ = take_block(block_size);
}

bool OutputFile::is_also(const OutputFile& other) const {
    return file_.is_named(other.name_);
}

void OutputFile::flush() {
    if (!write_all(file_.fd(), block_.get(), used_)) fail("write");
    used_ = 0;
}

void OutputFile::finish() {
    flush();
    if (!file_.place()) fail("write");
}

void OutputFile::finish_empty() {
    used_ = 0;
    if (input_) {
        file_.abandon();
    } else if (!file_.place()) {
        fail("write");
    }
}

void open_outputs(OutputFile& first, OutputFile& second, std::initializer_list<int> inputs) {
    first.open(inputs);
    // Its lock would hold the second name off as if another run held it, and
    // the two outputs' lines would land in one file.
    if (first.is_also(second)) {
        first.abandon();
        throw RunFailure{exit_file, "output files \"" + shown(first.name()) + "\" and \"" +
                                        shown(second.name()) +
                                        "\" are one file (a link); both were left unchanged"};
    }
    try {
        second.open(inputs);
    } catch (const RunFailure&) {
        first.abandon();
        throw;
    }
}

void finish_outputs(OutputFile& first, OutputFile& second) {
    first.flush();
    second.flush();
    first.finish();
    second.finish();
}

}  // namespace tolvek
