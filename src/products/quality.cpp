/*
 * Judges each draped record by the GPS gaps the grid had before filling and by the correction it
 * received, and writes the judgement as CSV lines or as columns. quality_basis must run before
 * gaps are filled, since it reads which points still need filling. quality_at then uses that basis
 * once per record, and put_quality_line or take_quality turns the rows into output.
 */
#include "products/quality.hpp"

#include <algorithm>

#include "conditioning/rfill.hpp"
#include "text/draped_layout.hpp"
#include "text/fixed_form.hpp"
#include "text/interrupt.hpp"

namespace tolvek {
namespace {

bool lacks_difference(const Grid& g, std::int32_t i) {
    // A missing height difference alone is enough to count the point as part of a gap.
    return needs_filling(g.dlat[i]) || needs_filling(g.dlon[i]) || needs_filling(g.dh[i]);
}

// The longest line: the time field, a gap of up to 10 digits, three numbers
// of at most max_field_width characters, the commas and CR LF.
constexpr std::size_t line_length = draped_line::time.width + 10 + 3 * max_field_width + 6;

}  // namespace

QualityBasis quality_basis(const Grid& g, const Params& p) {
    QualityBasis b;
    b.height_corrected = !p.keep_ins_height;
    b.gap_run.assign(static_cast<std::size_t>(std::max(g.n, 0)) + 1, 0);
    // Each run is found at its end and given its length backwards: two
    // passes over the points at most.
    std::int32_t run = 0;
    // i runs one past n so that a run reaching the grid's end is still written; points with a
    // difference keep 0. Example: points 2 to 4 lacking and 5 present gives run 3 at i = 5, so
    // gap_run[2..4] become 3.
    for (std::int32_t i = 1; i <= g.n + 1; ++i) {
        if (i <= g.n && lacks_difference(g, i)) {
            ++run;
            continue;
        }
        for (std::int32_t k = i - run; k < i; ++k) b.gap_run[k] = run;
        run = 0;
    }
    return b;
}

QualityRow quality_at(const Grid& g, const QualityBasis& b, double x) {
    if (g.n < 1) return {};
    const GridInterval s = interval_at(g, x);
    const Correction c = correction_in(g, s);
    const double coslat = s.w * g.coslat[s.i] + s.f * g.coslat[s.j];
    QualityRow q;
    // A point with zero weight is ignored, so a record exactly on a grid second next to a gap
    // still reports 0.
    q.gap = std::max(s.w > 0.0 ? b.gap_run[s.i] : 0, s.f > 0.0 ? b.gap_run[s.j] : 0);
    q.north = -(metres_per_degree * c.lat);
    q.east = -(metres_per_degree * (coslat * c.lon));
    // When the height is not corrected, up reports 0 whatever the grid's height difference holds.
    q.up = b.height_corrected ? -c.h : 0.0;
    return q;
}

void put_quality_header(OutputFile& out) {
    char* p = out.reserve(line_length);
    p = put_text(p, "time,gap_s,correction_north_m,correction_east_m,correction_up_m\r\n");
    out.commit(p);
}

void put_quality_line(OutputFile& out, double hours, const QualityRow& q) {
    char* p = out.reserve(line_length);
    char time[draped_line::time.width];
    const char* end = put_field<draped_line::time.width, draped_line::time.decimals>(time, hours);
    const char* first = time;
    while (first != end && *first == ' ') ++first;
    p = std::copy(first, end, p);
    *p++ = ',';
    p = put_number(p, q.gap, 0);
    for (double v : {q.north, q.east, q.up}) {
        *p++ = ',';
        p = put_number(p, v, correction_decimals);
    }
    p = put_text(p, "\r\n");
    out.commit(p);
}

void take_quality(const Grid& g, const QualityBasis& b, const ColumnIns& ins,
                  const WindowRows& rows, DrapeQuality& out) {
    // All five columns are cleared together, so after the loop they stay equal in length, one
    // entry per kept row.
    for (auto* column : {&out.time, &out.gap, &out.north, &out.east, &out.up}) {
        column->clear();
        column->reserve(rows.size());
    }
    for (std::size_t row : rows) {
        check_interrupt_at(out.time.size());
        const QualityRow q = quality_at(g, b, g.position(ins.at(row).time));
        out.time.push_back(ins.time(row));
        out.gap.push_back(q.gap);
        out.north.push_back(q.north);
        out.east.push_back(q.east);
        out.up.push_back(q.up);
    }
}

}  // namespace tolvek
