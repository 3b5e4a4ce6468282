#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tolvek/output.hpp"

namespace tolvek {

// Text from a file or a name as a diagnostic may show it: printable ASCII
// kept, every control or non-ASCII byte written as \xNN, so nothing read can
// reach the terminal as an escape sequence. With a limit, the text is cut
// after that many shown characters and "..." marks the cut.
std::string shown(std::string_view text, std::size_t limit);
// shown(text) without a limit is the public one (tolvek/output.hpp).

}  // namespace tolvek
