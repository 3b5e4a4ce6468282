#pragma once

#include <string>

#include "../text/captured_console.hpp"
#include "../text/text_source.hpp"
#include "input/gps_pass.hpp"
#include "input/ins_pass.hpp"
#include "input/track_sources.hpp"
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

// The passes over a text track, as the command line runs them.
inline std::int64_t gps_text_pass(FreeReader& r, const Params& p, Grid& g, Console& con) {
    TextGps source(r, p.gpshead);
    return gps_pass(source, p, g, con).records;
}
inline std::int64_t ins_text_pass(FreeReader& r, const Params& p, Grid& g, InsBuffer& buffer,
                                  Console& con) {
    TextIns source(r);
    return ins_pass(source, p, g, buffer, con);
}

}  // namespace tolvek
