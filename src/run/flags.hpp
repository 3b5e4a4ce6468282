#pragma once

#include <string>

namespace tolvek {

// A message of the library in tolvek's words: where it names one of its
// parameters as advice, the option that sets it on tolvek's command line.
std::string with_flags(std::string text);

}  // namespace tolvek
