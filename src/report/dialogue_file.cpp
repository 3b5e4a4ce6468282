#include "report/dialogue_file.hpp"

#include "tolvek/constants.hpp"
#include "tolvek/dialogue.hpp"

namespace tools {

Run read_dialogue_file(const std::string& path) {
    const tolvek::Dialogue d = tolvek::read_dialogue(path);  // the tools say nothing of a cut name
    return {d.ins_file,
            d.gps_file,
            d.t0,
            d.t1,
            d.tshift * tolvek::per_3600,  // as tolvek converts it
            d.tau,
            d.gps_numbered,
            d.alt_height};
}

}  // namespace tools
