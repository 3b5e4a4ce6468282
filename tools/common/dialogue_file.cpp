#include "dialogue_file.hpp"

#include "formats/input.hpp"
#include "run/dialogue.hpp"

namespace tools {

tolvek::Params read_dialogue_file(const std::string& path) {
    tolvek::formats::Input in(path, "dialogue file");
    tolvek::FreeReader reader(in.block());
    tolvek::HeldWarnings unused;  // the tools say nothing about a cut name line
    return tolvek::read_dialogue(reader, unused);
}

}  // namespace tools
