#pragma once

#include "grid/grid.hpp"
#include "grid/params.hpp"
#include "input/ins_buffer.hpp"
#include "text/console.hpp"
#include "text/free_reader.hpp"

namespace tolvek {

// Reads the whole INS track: forms the INS-minus-GPS differences at the grid
// points that record pairs newly enclose, and appends the records of the
// window to the INS buffer, which it rewinds at the end.
void ins_pass(FreeReader& in, const Params& p, Grid& g, InsBuffer& buffer, Console& con);

}  // namespace tolvek
