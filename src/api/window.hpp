#pragma once

#include <cstddef>
#include <optional>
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

// The times of the first and last record of a track in tolvek's layout:
// GPS times taken as the GPS pass takes them (whole days of the first record
// removed, tshift subtracted). A regular file is read from its descriptor and
// left at its start. A pipe cannot be read twice: the bytes its reader takes
// are copied on to an anonymous temporary file, which takes the pipe's place
// in `in` for the passes. The copy so ends where reading ends: at the end of
// the stream, or at its first unreadable value or line (exit 4), as a pass
// over the pipe would. An INS track without a record ends the run.
Span gps_span(std::optional<formats::Input>& in, const Params& p);
Span ins_span(std::optional<formats::Input>& in);
// GPS columns: to the row `last` of their time order (row_order()).
Span gps_span(const GpsColumns& gps, std::size_t last, const Params& p);
// An INS file in another format, read through its reader: each record as
// converted goes to `spool` (open), which is rewound for the INS pass; the
// note on how the file was read goes to `con`, the start of the day its
// times count from (s) to `day_start`, and the GPS week of its scale to
// `week` (-1 when the file names none).
Span ins_span(formats::Input& in, const formats::Options& conversion, InsSpool& spool,
              double& day_start, long& week, Console& con);

// Sets the window of `p` to the span both tracks cover: from the later of
// their first records to the earlier of their last ones. The start moves up
// and the end down to whole seconds, so that grid points meet GPS records
// taken on whole seconds; a span longer than the grid takes with p.margin on
// each side is cut from its start, with a warning left in `held`. Returns the
// note that says the window taken (in seconds on the INS track's scale, whose
// day starts at `day_start`), for once the run is sure to go on.
std::string take_common_window(Params& p, const Span& gps, const Span& ins, double day_start,
                               HeldWarnings& held);

}  // namespace tolvek
