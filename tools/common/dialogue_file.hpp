#pragma once

#include <string>

#include "grid/params.hpp"

namespace tools {

// The run parameters of a dialogue file, read exactly as tolvek reads its
// standard input (tshift converted to hours). Throws tolvek::RunFailure when
// the file is missing or its values are bad or incomplete.
tolvek::Params read_dialogue_file(const std::string& path);

}  // namespace tools
