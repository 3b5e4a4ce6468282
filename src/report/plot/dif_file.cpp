/*
 * Maps component index 0 to north, 1 to east and every other index to up, const or writable.
 */
#include "report/plot/dif_file.hpp"

namespace plot {

const std::vector<double>& component(const tolvek::Differences& d, int k) {
    return k == 0 ? d.north : k == 1 ? d.east : d.up;
}

std::vector<double>& component(tolvek::Differences& d, int k) {
    return k == 0 ? d.north : k == 1 ? d.east : d.up;
}

}  // namespace plot
