#pragma once

#include <string>

#include "formats/input.hpp"
#include "formats/options.hpp"
#include "grid/params.hpp"
#include "input/ins_buffer.hpp"
#include "text/console.hpp"
#include "text/files.hpp"
#include "text/warnings.hpp"
#include "tolvek/tracks.hpp"

namespace tolvek {

// First and last record time of a track, decimal hours.
struct Span {
    double first = 0.0, last = 0.0;
    bool any = false;

    void add(double t) {
        if (!any) first = t;
        last = t;
        any = true;
    }
};

// A track file that is not a regular file (a pipe) cannot be read twice: its
// bytes go to an anonymous temporary file that takes its place.
void make_rereadable(FileHandle& file, const std::string& name);

// The times of the first and last record of a track: GPS times taken as the
// GPS pass takes them (whole days of the first record removed, tshift
// subtracted). A track file (regular, in tolvek's layout) is read from its
// descriptor and left at its start. An INS track without a record ends the run.
Span gps_span(int gps, const Params& p, const std::string& name);
Span ins_span(int ins, const std::string& name);
Span gps_span(const GpsColumns& gps, const Params& p);
Span ins_span(const InsColumns& ins, const std::string& name);
// An INS file in another format, read through its reader: each record as
// converted goes to `spool` (open), which is rewound for the INS pass; the
// line on how the file was read goes to `con`.
Span ins_span(formats::Input& in, const formats::Options& conversion, InsSpool& spool,
              Console& con);

// Sets the window of `p` to the span both tracks cover: from the later of
// their first records to the earlier of their last ones. The start moves up
// and the end down to whole seconds, so that grid points meet GPS records
// taken on whole seconds; a span longer than the grid takes with p.margin on
// each side is cut from its start, with a warning left in `held`. Returns the
// line that says the window taken, for standard error once the run is sure
// to go on.
std::string take_common_window(Params& p, const Span& gps, const Span& ins, HeldWarnings& held);

}  // namespace tolvek
