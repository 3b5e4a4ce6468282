#pragma once

#include <string>

#include "api/run.hpp"
#include "input/ins_pass.hpp"
#include "input/row_order.hpp"
#include "input/track_sources.hpp"
#include "products/quality.hpp"
#include "tolvek/drape.hpp"

namespace tolvek {

// The tracks of columns held in memory, read in place; the draped INS
// records of the window go into a track in memory.
class ColumnRun : public RunTracks {
  public:
    // Both outlive the run. The INS times lose the whole days of the first one.
    // With `quality`, the quality of each draped record goes there too. Tracks
    // out of time order are refused here (row_order()).
    ColumnRun(const InsColumns& ins, const GpsColumns& gps, DrapedTrack& draped,
              DrapeQuality* quality = nullptr);

    Span gps_span(const Params& p) override;
    Span ins_span(Console& con) override;
    std::int64_t gps_pass(const Params& p, Grid& g, Console& con) override;
    std::int64_t ins_pass(const Params& p, Grid& g, Console& con) override;
    const std::string& gps_name() const override { return gps_name_; }
    double gps_day_start() const override { return gps_day_; }
    double ins_day_start() const override { return ins_day_; }
    long gps_week() const override { return gps_.week; }
    long ins_week() const override { return ins_.week; }
    void take_gaps(const Grid& g, const Params& p) override;
    void put(const Grid& g, const Differences& d) override;

  private:
    const InsColumns& ins_;
    const GpsColumns& gps_;
    DrapedTrack& draped_;
    DrapeQuality* quality_;
    QualityBasis basis_;  // with quality_
    std::string gps_name_ = "GPS track";
    double gps_day_ = 0.0, ins_day_ = 0.0;  // s
    RowOrder ins_order_, gps_order_;        // refused when out of time order
    ColumnIns ins_source_;
    WindowRows rows_;
    bool insalth_ = false;
    bool keep_height_ = false;  // the draped heights are the INS heights
};

}  // namespace tolvek
