#pragma once

#include <string>
#include <vector>

#include "report/dialogue_file.hpp"
#include "tolvek/messages.hpp"
#include "tolvek/read.hpp"

namespace accuracy {

// Times read back from seven decimals of an hour lie within half a unit of that
// decimal of the time they came from: two times this close are the same.
inline constexpr double kSameTime = 0.6e-7;  // h

// How the times of a reference trajectory are read.
enum class ReferenceLayout {
    ins,          // tolvek's INS layout: eight values, time in decimal hours
    four_values,  // time lat lon height, time in seconds as in tolvek's GPS files
    gps_format,   // another GPS format the library reads (a GNSS solution file, a CSV
                  // table, NMEA): times in seconds, as in tolvek's GPS files
};

// What a reference file is: its layout, and the format the library reads it in.
struct ReferenceKind {
    ReferenceLayout layout = ReferenceLayout::ins;
    tolvek::Format format = tolvek::Format::ins_plain;
};

// Tells the reference's kind from its content: tolvek's own layouts by the
// number of values on the first line with any text (eight or four), any
// other format by the library's detection. Throws std::runtime_error when the
// first line holds another count of numbers or there is no line,
// tolvek::Error when the file cannot be opened or no format fits.
ReferenceKind detect_kind(const std::string& path);
// The layout of detect_kind().
ReferenceLayout detect_layout(const std::string& path);

// One line on what was found, for the report.
std::string layout_text(const ReferenceKind& kind);

// A position of the reference, degrees and metres.
struct ReferencePoint {
    double lat = 0.0;     // degrees [-90, 90]
    double lon = 0.0;     // degrees
    double height = 0.0;  // metres
};

// What the reference cannot tell about one time.
enum class Lookup { found, outside, in_gap };

// A reference trajectory read through the library at its own times and rate
// and interpolated linearly to the times asked for. Times in seconds have
// their whole days removed and the run's time shift subtracted, as tolvek
// does with GPS times; the INS layout is on the INS time scale already. Times
// must be asked in increasing order.
class Reference {
  public:
    // `track` names the file whose times are asked for, in the complaint when
    // they go back; `messages` takes the reader's warnings.
    Reference(const std::string& path, const ReferenceKind& kind, const tools::Run& run,
              double max_gap_s, const std::string& track = "track",
              const tolvek::Messages& messages = {});
    Reference(const std::string& path, ReferenceLayout layout, const tools::Run& run,
              double max_gap_s, const std::string& track = "track");

    // The position at `hours` (decimal hours on the INS time scale). A time
    // within a hair of a reference record takes that record as it is; a time
    // before the first or after the last record is outside; one between two
    // records more than max_gap_s apart is in a gap. Throws std::runtime_error
    // when the reference's times do not increase, or when `hours` lies before
    // the time asked for last (a track out of order cannot be scored in one pass).
    Lookup at(double hours, ReferencePoint& point);

  private:
    void advance();

    std::vector<double> hours_;  // decimal hours on the INS time scale
    std::vector<double> lat_, lon_, height_;
    long long max_gap_ms_;
    std::string track_;
    double last_asked_ = 0.0;  // decimal hours
    bool asked_ = false;
    std::size_t after_ = 0;  // the first record not before the time asked last
};

}  // namespace accuracy
