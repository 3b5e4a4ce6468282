#include "dialogue_file.hpp"

#include "run/dialogue.hpp"
#include "text_source.hpp"

namespace tools {

tolvek::Params read_dialogue_file(const std::string& path) {
    TextSource source("dialogue file", path);
    return tolvek::read_dialogue(source.reader());
}

}  // namespace tools
