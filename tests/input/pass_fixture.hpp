#pragma once

#include <string>

#include "../text/captured_console.hpp"
#include "../text/text_source.hpp"
#include "text/block_input.hpp"
#include "text/free_reader.hpp"

namespace tolvek {

// A free-form reader over a text, as a pass gets it from its file.
struct TrackText {
    explicit TrackText(const std::string& text, const char* name = "track file \"t.txt\"")
        : src(text), in(src.fd(), name, 1 << 16), reader(in) {}
    TextSource src;
    BlockInput in;
    FreeReader reader;
};

}  // namespace tolvek
