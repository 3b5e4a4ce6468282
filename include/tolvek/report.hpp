#pragma once

#include <string>

#include "tolvek/drape.hpp"
#include "tolvek/export.hpp"
#include "tolvek/messages.hpp"

namespace tolvek {

// The page of a run: one self-contained HTML file (no script, and nothing
// fetched from the network) that shows what went in (files, how they were
// read, record counts, what was skipped), the window, tau and the options
// that changed the result, the time offset, every warning, and inline SVG
// plots: the raw and smoothed differences with the GPS gaps shaded, the
// correction applied over time and a plan view of the GPS, raw INS and draped
// tracks. With a reference trajectory it adds the accuracy table of the raw
// INS, GPS and draped tracks on the same records, and its verdict.
struct ReportPage {
    std::string path;       // the HTML file written
    std::string reference;  // a reference trajectory (any format the library reads); empty: none
    double reference_max_gap = 1.5;  // s, > 0: reference records further apart are not
                                     // interpolated across
};

// Drapes as drape(files, options, messages) does, then writes the page of
// the run. The page takes its name only when the drape and the page are
// complete: a failed call leaves no page (and an old one as it was). A page
// named like an input or an output of the run is refused (ErrorKind::usage)
// before anything is read. Throws Error.
TOLVEK_API DrapeReport drape(const DrapeFiles& files, const DrapeOptions& options,
                             const ReportPage& page, const Messages& messages = {});

}  // namespace tolvek
