#include "dialogue_file.hpp"

#include "run/dialogue.hpp"
#include "text_source.hpp"

namespace tools {

tolvek::Params read_dialogue_file(const std::string& path) {
    TextSource source("dialogue file", path);
    tolvek::HeldWarnings unused;  // the tools say nothing about a cut name line
    return tolvek::read_dialogue(source.reader(), unused);
}

}  // namespace tools
