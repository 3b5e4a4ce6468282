#pragma once

#include <memory>
#include <string>
#include <vector>

#include "formats/input.hpp"
#include "formats/options.hpp"
#include "formats/readers.hpp"
#include "formats/summary.hpp"
#include "formats/tally.hpp"
#include "formats/time_order.hpp"
#include "tolvek/tracks.hpp"

namespace tolvek::formats {

// Runs one conversion as the options say and returns the summary for
// standard error. A failure throws RunFailure (see exit_codes.hpp); the
// output file is then not created.
std::string convert_track(const Options& options);

// The format of `in`: the one the options give, else the one its content shows.
Format input_format(Input& in, const Options& options);

// The track a conversion would write, held in memory: every value exactly as
// tolvek reads it back from the written layout, so that reading a file
// directly and reading its conversion give the same run. `said` gets one
// line on how the input was read, `warnings` the warnings of the reading.
GpsTrack gps_track(const Options& options, Input& in, Format f, std::string& said,
                   std::vector<std::string>& warnings);

// Room for the records a file of this size holds, judged by its first bytes,
// so that columns in memory are not copied as they grow; 0 for a pipe.
std::size_t expected_records(Input& in, Format f);

// What a conversion keeps while it reads: the leap seconds, the counts and
// the facts for the summary.
struct Reading {
    Reading(const Options& o, const Input& in);
    Tally tally;
    ReadContext cx;
    SummaryFacts facts;
};

// One line for tolvek: how the input was read (for a table, with the column
// taken for each role).
std::string read_as(const Reading& r);

// The usable INS records of an input, one at a time, with their times in
// tolvek's decimal hours: what a conversion writes, record for record. An
// input without a usable record, or with most of its records out of time
// order, ends the run at its end (exit 4), as does a long run of records none
// of which is usable (an endless input) where it is met.
class InsStream {
  public:
    InsStream(const Options& o, Input& in, Format f);  // both outlive the stream
    ~InsStream();
    InsStream(const InsStream&) = delete;
    InsStream& operator=(const InsStream&) = delete;

    bool next(InsRecord& rec, double& hours);
    const Reading& reading() const { return r_; }
    // The time of a record next() gave, in seconds on the file's own scale
    // (from the start of the day given as `day`): what the library's readers
    // return for it.
    double seconds(const InsRecord& rec, double hours) const;

  private:
    bool next_in_line(InsRecord& rec, double& hours);
    long day_of(const InsRecord& rec) const;
    double hours_of(const InsRecord& rec, long day) const;
    bool let_out(const InsRecord& rec, double& hours);
    void end();

    const Options& o_;
    Input& in_;
    Reading r_;
    TimeOrder<InsRecord> order_;
    std::unique_ptr<InsReader> reader_;
    bool read_all_ = false;  // the reader came to the end of the input
    bool ended_ = false;     // next() gave false
};

}  // namespace tolvek::formats
