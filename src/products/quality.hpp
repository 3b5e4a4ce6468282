#pragma once

#include <cstdint>
#include <vector>

#include "grid/grid.hpp"
#include "grid/params.hpp"
#include "input/ins_pass.hpp"
#include "input/track_sources.hpp"
#include "products/correction.hpp"
#include "text/output_file.hpp"
#include "tolvek/drape.hpp"

namespace tolvek {

// What the quality of the draped records is judged from: the grid's gaps as
// they were before filling, and whether the height is corrected at all.
struct QualityBasis {
    // Per grid point, 1..n like the grid's series (index 0 unused): 0 where
    // the point has an INS-GPS difference, else the number of consecutive
    // points without one (the run that gap filling bridges) it belongs to.
    std::vector<std::int32_t> gap_run;
    bool height_corrected = true;
};

// Taken once, before the gaps are filled.
QualityBasis quality_basis(const Grid& g, const Params& p);

// The quality of a draped record at grid position x:
//   gap    seconds, the length of the GPS gap the record lies in: 0 when every
//          grid point its correction is interpolated from with a weight
//          above 0 had an INS-GPS difference (both points of its interval;
//          one point for a record on a whole grid second or beyond the grid's
//          ends); else the run of points without one that those points lie in
//   north, east, up  metres: the correction applied, draped minus INS
//          position; north and east from degrees as tolvek.dif converts them,
//          with the cosine of the GPS latitude interpolated as the differences
struct QualityRow {
    double gap = 0.0, north = 0.0, east = 0.0, up = 0.0;
};
QualityRow quality_at(const Grid& g, const QualityBasis& b, double x);

// The quality CSV: its header line, then one line per draped record, the
// time as tolvek.pos's time field holds it (decimal hours, without the
// blanks before it) and the corrections with correction_decimals decimals.
inline constexpr int correction_decimals = 3;
void put_quality_header(OutputFile& out);
void put_quality_line(OutputFile& out, double hours, const QualityRow& q);

// The quality of the draped records of kept rows of INS columns into
// `out`, times as the columns give them.
void take_quality(const Grid& g, const QualityBasis& b, const ColumnIns& ins,
                  const WindowRows& rows, DrapeQuality& out);

}  // namespace tolvek
