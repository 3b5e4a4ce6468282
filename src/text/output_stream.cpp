// The public OutputStream: an OutputFile whose failures are Errors.

#include "text/failure.hpp"
#include "text/output_file.hpp"
#include "tolvek/output.hpp"

namespace tolvek {

struct OutputStream::File {
    // Opened with no input descriptors, so the file is never taken for one of the run's inputs.
    explicit File(const std::string& path) : out(path) { out.open({}); }
    OutputFile out;
};

OutputStream::OutputStream(const std::string& path)
    : file_(with_errors([&] { return std::make_unique<File>(path); })) {}

OutputStream::~OutputStream() = default;

char* OutputStream::reserve(std::size_t n) {
    return with_errors([&] { return file_->out.reserve(n); });
}

void OutputStream::commit(char* end) {
    // Only records how much reserved room was used, so it is not wrapped.
    file_->out.commit(end);
}

void OutputStream::flush() {
    with_errors([&] { file_->out.flush(); });
}

void OutputStream::finish() {
    with_errors([&] { file_->out.finish(); });
}

}  // namespace tolvek
