#include "text/output_file.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/failure.hpp"
#include "text/interrupt.hpp"
#include "text/shown.hpp"
#include "tolvek/output.hpp"

namespace tolvek {

void OutputFile::fail(const char* what) const {
    throw RunFailure{exit_file, std::string("cannot ") + what + " output file \"" + shown(name_) +
                                    "\": " + std::strerror(errno)};
}

void OutputFile::open(std::initializer_list<int> inputs) {
    // The system would take the name up to the NUL and make that file.
    if (name_.find('\0') != std::string::npos)
        throw RunFailure{exit_file,
                         "cannot open output file \"" + shown(name_) + "\": NUL in its name"};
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
    // Nothing pending: the outputs are being put in place, all or none, and
    // a check that stopped the run now would leave some replaced.
    if (used_ == 0) return;
    check_interrupt();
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

namespace {

// Two names that lead to one file: a lock would hold the later one off as if
// another run held it, and two outputs' lines would land in one file.
[[noreturn]] void one_file(const OutputFile& a, const OutputFile& b, std::size_t outputs) {
    throw RunFailure{exit_file, "output files \"" + shown(a.name()) + "\" and \"" +
                                    shown(b.name()) + "\" are one file (a link); " +
                                    (outputs == 2 ? "both" : "all") + " were left unchanged"};
}

}  // namespace

void open_outputs(std::span<OutputFile* const> outputs, std::initializer_list<int> inputs) {
    std::size_t opened = 0;
    try {
        for (OutputFile* out : outputs) {
            for (std::size_t k = 0; k < opened; ++k)
                if (outputs[k]->is_also(*out)) one_file(*outputs[k], *out, outputs.size());
            out->open(inputs);
            ++opened;
        }
    } catch (const RunFailure&) {
        for (std::size_t k = 0; k < opened; ++k) outputs[k]->abandon();
        throw;
    }
}

void open_outputs(OutputFile& first, OutputFile& second, std::initializer_list<int> inputs) {
    OutputFile* const both[] = {&first, &second};
    open_outputs(both, inputs);
}

void finish_outputs(std::span<OutputFile* const> outputs) {
    for (OutputFile* out : outputs) out->flush();
    for (OutputFile* out : outputs) out->finish();
}

void finish_outputs(OutputFile& first, OutputFile& second) {
    OutputFile* const both[] = {&first, &second};
    finish_outputs(both);
}

}  // namespace tolvek
