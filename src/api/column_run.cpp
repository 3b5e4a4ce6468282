/*
 * Serves a drape run from tracks already held in memory and read in place. The constructor finds
 * the INS day start and refuses tracks out of time order. The span methods bound each track in
 * time, and the two passes fill the grid. put() writes the draped records, and their quality when
 * asked for, into the caller's structures. put() relies on rows_, insalth_ and keep_height_ left
 * by ins_pass(), and on basis_ from take_gaps(), so it must come after both.
 */
#include "api/column_run.hpp"

#include "input/gps_pass.hpp"
#include "products/draped_output.hpp"
#include "text/failure.hpp"

namespace tolvek {
namespace {

constexpr const char* ins_name = "INS track";

}  // namespace

// ins_day_ feeds ins_source_, and gps_name_ feeds gps_order_. Both are declared earlier in the
// class, so they are set before use; reordering the member declarations would hand those on unset.
ColumnRun::ColumnRun(const InsColumns& ins, const GpsColumns& gps, DrapedTrack& draped,
                     DrapeQuality* quality)
    : ins_(ins),
      gps_(gps),
      draped_(draped),
      quality_(quality),
      ins_day_(ins.size > 0 ? day_start(ins.time[0]) : 0.0),
      ins_order_(row_order(ins.time, ins.size, ins_name)),
      gps_order_(row_order(gps.time, gps.size, gps_name_)),
      ins_source_(ins, ins_name, ins_day_) {}

Span ColumnRun::gps_span(const Params& p) {
    return tolvek::gps_span(gps_, gps_order_.last, p);
}

Span ColumnRun::ins_span(Console&) {
    if (ins_.size == 0)
        throw RunFailure{exit_implausible, std::string(ins_name) + " holds no record"};
    Span s;
    s.add(ins_source_.at(0).time);
    s.add(ins_source_.at(ins_order_.last).time);
    return s;
}

std::int64_t ColumnRun::gps_pass(const Params& p, Grid& g, Console& con) {
    ColumnGps source(gps_, gps_name_);
    const GpsPassed passed = tolvek::gps_pass(source, p, g, con);
    gps_day_ = passed.day_start;
    return passed.records;
}

std::int64_t ColumnRun::ins_pass(const Params& p, Grid& g, Console& con) {
    ColumnIns source(ins_, ins_name, ins_day_);
    rows_.clear();
    rows_.reserve(ins_.size);
    insalth_ = p.insalth;
    keep_height_ = p.keep_ins_height;
    return tolvek::ins_pass(source, p, g, rows_, con);
}

void ColumnRun::take_gaps(const Grid& g, const Params& p) {
    if (quality_) basis_ = quality_basis(g, p);
}

void ColumnRun::put(const Grid& g, const Differences&) {
    take_draped(g, ins_source_, rows_, insalth_, keep_height_, draped_);
    draped_.day_start = ins_day_;
    if (quality_) take_quality(g, basis_, ins_source_, rows_, *quality_);
}

}  // namespace tolvek
