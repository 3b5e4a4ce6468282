#pragma once

#include <memory>
#include <string>

#include "common/tracks.hpp"
#include "grid/params.hpp"

namespace accuracy {

// The two layouts a reference trajectory may come in.
enum class ReferenceLayout {
    ins,          // tolvek's INS layout: eight values, time in decimal hours
    four_values,  // time lat lon height, time in seconds as in tolvek's GPS files
};

// The layout from the number of values on the first line with any text: eight
// or four. Throws std::runtime_error on any other count, tolvek::RunFailure when
// the file cannot be opened or read.
ReferenceLayout detect_layout(const std::string& path);

// One line on what was found, for the report.
std::string layout_text(ReferenceLayout layout);

// A position of the reference, degrees and metres.
struct ReferencePoint {
    double lat = 0.0;     // degrees [-90, 90]
    double lon = 0.0;     // degrees
    double height = 0.0;  // metres
};

// What the reference cannot tell about one time.
enum class Lookup { found, outside, in_gap };

// A reference trajectory read at its own times and rate and interpolated
// linearly to the times asked for. The four-value layout has its whole days
// removed and the run's time shift subtracted, as tolvek does with GPS times;
// the INS layout is on the INS time scale already. Times must be asked in
// increasing order; the file is read once, a record at a time.
class Reference {
  public:
    // `track` names the file whose times are asked for, in the complaint when
    // they go back.
    Reference(const std::string& path, ReferenceLayout layout, const tolvek::Params& run,
              double max_gap_s, const std::string& track = "track");
    ~Reference();
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    // The position at `hours` (decimal hours on the INS time scale). A time
    // within a hair of a reference record takes that record as it is; a time
    // before the first or after the last record is outside; one between two
    // records more than max_gap_s apart is in a gap. Throws std::runtime_error
    // when the reference's times do not increase, or when `hours` lies before
    // the time asked for last (a track out of order cannot be scored in one pass).
    Lookup at(double hours, ReferencePoint& point);

  private:
    struct Sample {
        double hours = 0.0;
        ReferencePoint point;
    };
    bool read(Sample& sample);
    bool advance();

    std::unique_ptr<tools::TrackReader> ins_reader_;
    std::unique_ptr<tools::GpsReader> four_reader_;
    long long max_gap_ms_;
    std::string track_;
    double last_asked_ = 0.0;  // decimal hours
    bool asked_ = false;
    Sample before_, after_;
    bool have_before_ = false;
    bool have_after_ = false;
    long records_ = 0;
};

}  // namespace accuracy
