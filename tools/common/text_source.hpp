#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "text/block_input.hpp"
#include "text/files.hpp"
#include "text/free_reader.hpp"

namespace tools {

// The longest value or line a helper reads, as in tolvek itself, so that the
// helpers take every file tolvek takes.
inline constexpr std::size_t kReadBlock = 1 << 20;

// A text file opened for tolvek's free-form reader. Opening fails as tolvek's
// does (a tolvek::RunFailure naming the role and the file); diagnostics of the
// reader name the file the same way.
class TextSource {
  public:
    TextSource(const std::string& role, const std::string& path)
        : file_(tolvek::open_input(role, path)),
          input_(file_.get(), tolvek::describe(role, path), kReadBlock),
          reader_(input_) {}
    TextSource(const TextSource&) = delete;
    TextSource& operator=(const TextSource&) = delete;

    tolvek::FreeReader& reader() { return reader_; }
    const tolvek::FreeReader& reader() const { return reader_; }

  private:
    tolvek::FileHandle file_;
    tolvek::BlockInput input_;
    tolvek::FreeReader reader_;
};

// The next line, without its line end and cut to out.size() characters
// (the helpers read only the first columns of a line); false at the end of
// the input. Throws on a line longer than the block.
bool next_line(tolvek::FreeReader& reader, std::span<char> out, std::string_view& line);

// Throws the reader's one-line diagnostic of its last failed read.
[[noreturn]] void throw_bad_value(const tolvek::FreeReader& reader);

}  // namespace tools
