#pragma once

#include <string>

#include "formats/input.hpp"
#include "input/values.hpp"
#include "text/free_reader.hpp"

namespace tools {

// Reads a draped track (tolvek.pos, "-" for standard input) line by line
// through the library's layout of its lines. Only what tolvek writes is
// taken: a line of another length (another kind of file, a line with fields
// missing) or a last line without its line end (a file cut short) is refused
// with a tolvek::Error (exit 4) of one line naming the file and the line.
class DrapedFile {
  public:
    explicit DrapedFile(const std::string& path);
    DrapedFile(const DrapedFile&) = delete;
    DrapedFile& operator=(const DrapedFile&) = delete;

    // The time and position of the next line into `r`; `readable` is false
    // when one of those fields holds asterisks (a value too wide for it).
    // False at the end of the file.
    bool next(tolvek::InsValues& r, bool& readable);

  private:
    std::string path_;
    tolvek::formats::Input in_;
    tolvek::FreeReader reader_;
    long line_ = 0;  // [1, ...) of the line read last
};

}  // namespace tools
