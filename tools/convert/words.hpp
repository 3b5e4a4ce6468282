#pragma once

#include <string>

namespace convert {

// A text of the library (the summary, a warning or a failure) in
// tolvek-convert's words: where it names one of its reading options as
// advice, the option as the converter's command line spells it.
std::string in_own_words(std::string text);

}  // namespace convert
