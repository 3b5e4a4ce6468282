#pragma once

#include <string>

#include "report/dialogue_file.hpp"
#include "report/accuracy/reference.hpp"
#include "report/accuracy/same_records.hpp"
#include "report/accuracy/scores.hpp"
#include "tolvek/messages.hpp"

namespace accuracy {

// Where the edge minutes of the window end: the draped track is scored in the
// window's first and last minute apart from its middle, which shows the
// start-up lag of the smoothing at both edges.
inline constexpr double kEdgeSeconds = 60.0;  // s

// Reference records further apart than this are not interpolated across: meant
// for references at 1 Hz or faster, with a little room for uneven time stamps.
inline constexpr double kDefaultMaxGap = 1.5;  // s

struct Inputs {
    // Window (t0, t1, decimal hours), GPS layout (gpshead: the numbered one;
    // otherwise the library tells the format) and time shift (hours), which
    // INS height, and tau (for the title only).
    tools::Run run;
    bool window_given = true;    // false: the span of the draped file is the window
    bool from_dialogue = false;  // the INS and GPS files are read in the dialogue's layouts, as
                                 // tolvek reads them; otherwise the library tells their formats
    bool tau_given = true;       // false: the title leaves tau out
    std::string reference_path;
    std::string pos_path;
    std::string ins_path;               // empty: no raw INS row
    std::string gps_path;               // empty: no GPS row
    double max_gap_s = kDefaultMaxGap;  // s, > 0
    tolvek::Messages messages;          // the readers' warnings
};

struct Scores {
    ReferenceKind reference;
    double t0 = 0.0;  // the window scored, decimal hours
    double t1 = 0.0;
    TrackScore ins;                                // raw INS records of the window
    TrackScore gps;                                // GPS records of the window
    TrackScore draped;                             // every readable line of the draped file
    TrackScore first_minute, middle, last_minute;  // the draped track in parts of the window
    long ins_in_window = 0;                        // raw INS records of the window, scored or not
    long draped_records = 0;                       // readable draped lines, scored or not
    long pos_unreadable = 0;                       // lines with a field that is not a number
    SameRecords on_ins;                            // the draped track on the raw INS records scored
    SameRecords on_gps;                            // the draped track on the GPS records scored
};

// Scores each track against the reference interpolated to its records' times,
// one pass over the reference per track. Throws std::runtime_error on a
// reference that cannot be used, tolvek::Error or tolvek::RunFailure on a file
// that cannot be opened or read (a draped file that tolvek did not write whole
// among them).
Scores compare_tracks(const Inputs& inputs);

}  // namespace accuracy
