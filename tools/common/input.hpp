#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "formats/input.hpp"
#include "text/free_reader.hpp"

namespace tools {

// An input of a helper, "-" for standard input, opened as tolvek opens its
// files: a missing file, a directory or an empty name is exit code 8, a file
// that cannot be opened 12, with the role and the name in the message (e.g.
// draped file "tolvek.pos").
tolvek::formats::Input open_text(const std::string& role, const std::string& path);
// The same, failing with a tolvek::Error as the library's readers fail, for a
// track read through them.
tolvek::formats::Input open_track(const std::string& role, const std::string& path);

// The next line, without its line end and cut to out.size() characters
// (the helpers read only the first columns of a line); false at the end of
// the input. Throws tolvek::RunFailure (exit 4) on a line longer than the block.
bool next_line(tolvek::FreeReader& reader, std::span<char> out, std::string_view& line);

}  // namespace tools
