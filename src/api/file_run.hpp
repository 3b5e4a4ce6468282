#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/run.hpp"
#include "formats/input.hpp"
#include "formats/options.hpp"
#include "input/ins_buffer.hpp"
#include "products/quality.hpp"
#include "text/output_file.hpp"
#include "tolvek/drape.hpp"

namespace tolvek {

// One track file of a run and how the passes read it: as text in tolvek's
// layout, or through a format reader; the GPS then from memory, the INS
// record by record, as the conversion the reader stands for.
struct RunTrack {
    std::optional<formats::Input> in;
    ReadOptions reading;
    bool text = true;
    formats::Options conversion;  // when !text
};

// The tracks of two files, read as they stream by; with outputs, the INS
// records of the window go through an anonymous buffer file into
// tolvek.pos, and the differences into tolvek.dif, in `folder`, with the
// quality of each record into its file when one is named. The outputs take
// their names only when the run completes.
class FileRun : public RunTracks {
  public:
    // Opens the files (the outputs only when `outputs`) and chooses their
    // readers; notes on how a file is read go to `con`.
    FileRun(const DrapeFiles& files, Params& p, bool outputs, Console& con);

    Span gps_span(const Params& p) override;
    Span ins_span(Console& con) override;
    std::int64_t gps_pass(const Params& p, Grid& g, Console& con) override;
    std::int64_t ins_pass(const Params& p, Grid& g, Console& con) override;
    const std::string& gps_name() const override { return gps_.in->name(); }
    double gps_day_start() const override { return gps_day_; }
    double ins_day_start() const override { return ins_day_; }
    long gps_week() const override { return gps_.text ? -1 : gps_memory_.week; }
    long ins_week() const override { return ins_week_; }
    double ins_day_for_window(Console& con) override;
    void take_gaps(const Grid& g, const Params& p) override;
    void stop() override;
    void put(const Grid& g, const Differences& d) override;
    void finish() override;

    // Whether both inputs are files that can be read again (not pipes).
    bool rereadable() const;

  private:
    void choose_readers(Params& p, Console& con);
    bool faster_than_grid(Format g, const Params& p);
    void resample_if_fast(Console& con);
    void make_outputs(const DrapeFiles& files, std::initializer_list<int> inputs);

    RunTrack gps_, ins_;
    GpsTrack gps_memory_;  // when !gps_.text
    std::optional<OutputFile> pos_, dif_, quality_;
    std::vector<OutputFile*> outputs_;  // those opened, in the order they take their names
    QualityBasis basis_;                // with quality_
    InsBuffer buffer_;
    InsSpool spool_{"the converted INS records"};  // open when a first reading spooled them
    bool spooled_ = false;
    double gps_day_ = 0.0, ins_day_ = 0.0;  // s
    long ins_week_ = -1;
    bool keep_height_ = false;  // the draped heights are the INS heights
};

}  // namespace tolvek
