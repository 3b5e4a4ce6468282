#include "products/draped_output.hpp"

#include "input/ins_pass.hpp"
#include "products/correction.hpp"
#include "text/fixed_form.hpp"
#include "text/interrupt.hpp"

namespace tolvek {
namespace {

constexpr std::size_t line_length = draped_line::width + 2;  // and CR LF

// Both inlined into the loops that write tolvek.pos: a call per field costs
// a tenth of the run.
template <const FixedField& F>
[[gnu::always_inline]] inline char* put(char* out, double v) {
    return put_field<F.width, F.decimals>(out, v);
}

// The differences interpolated linearly to grid position x, held at the first
// and last point beyond the grid; none at all when the grid has no point.
Correction correction_at(const Grid& g, double x) {
    if (g.n < 1) return {};
    return correction_in(g, interval_at(g, x));
}

// The record with the correction subtracted from its position; its height
// kept as it is with keep_height.
Insrec draped(const Grid& g, Insrec r, bool keep_height) {
    const Correction c = correction_at(g, g.position(r.time));
    r.lat -= c.lat;
    r.lon -= c.lon;
    if (!keep_height) r.h -= c.h;
    return r;
}

[[gnu::always_inline]] inline void put_line(OutputFile& out, const Insrec& r) {
    char* p = out.reserve(line_length);
    *p++ = ' ';
    p = put<draped_line::time>(p, r.time);
    p = put<draped_line::lat>(p, r.lat);
    p = put<draped_line::lon>(p, r.lon);
    p = put<draped_line::height>(p, r.h);
    p = put<draped_line::a1>(p, r.a1);
    p = put<draped_line::a2>(p, r.a2);
    p = put<draped_line::a3>(p, r.a3);
    p = put_text(p, "\r\n");
    out.commit(p);
}

}  // namespace

void write_draped(const Grid& g, InsBuffer& buffer, bool keep_height, OutputFile& out) {
    Insrec r;
    while (buffer.next(r)) put_line(out, draped(g, r, keep_height));
}

void write_draped(const Grid& g, InsBuffer& buffer, bool keep_height, OutputFile& out,
                  const QualityBasis& b, OutputFile& quality) {
    put_quality_header(quality);
    Insrec r;
    while (buffer.next(r)) {
        put_line(out, draped(g, r, keep_height));
        put_quality_line(quality, r.time, quality_at(g, b, g.position(r.time)));
    }
}

void take_draped(const Grid& g, const ColumnIns& ins, const WindowRows& rows, bool insalth,
                 bool keep_height, DrapedTrack& out) {
    for (auto* column : {&out.time, &out.lat, &out.lon, &out.height, &out.a1, &out.a2, &out.a3}) {
        column->clear();
        column->reserve(rows.size());
    }
    for (std::size_t row : rows) {
        check_interrupt_at(out.time.size());
        const Insrec r = draped(g, window_record(ins.at(row), insalth), keep_height);
        out.time.push_back(ins.time(row));
        out.lat.push_back(r.lat);
        out.lon.push_back(r.lon);
        out.height.push_back(r.h);
        out.a1.push_back(r.a1);
        out.a2.push_back(r.a2);
        out.a3.push_back(r.a3);
    }
}

void write_draped(const DrapedTrack& d, OutputFile& out) {
    for (std::size_t k = 0; k < d.size(); ++k)
        put_line(out, {hours_of_day(d.time[k], d.day_start), d.lat[k], d.lon[k], d.height[k],
                       d.a1[k], d.a2[k], d.a3[k]});
}

}  // namespace tolvek
